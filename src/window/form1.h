#pragma once

#include "core/main_state.h"
#include "shell/layout_main_window.h"
#include "shell/status_help_texts.h"
#include "window/form1_controls.h"

#include <QMainWindow>
#include <memory>

namespace platform {
struct DdeOutcome;
class DdeServer;
class DesktopNotifier;
class DesktopSession;
class Dialogs;
class DisplayLossGuard;
class HelpWindow;
class TerminationSignals;
class TrayIcon;
} // namespace platform
namespace shell {
class AlwaysOnTop;
class BusyIndicator;
class CompactMode;
class RemoveMenu;
class StatusHelp;
class StatusHelpHover;
class TrayHandler;
} // namespace shell
namespace list {
class FilePane;
class ListDrop;
class ListEditing;
class ListFile;
class ListFiles;
class ListMoving;
class ListSelection;
class ListSort;
class PicturePreviews;
class PictureSearch;
} // namespace list
namespace changer {
class PictureCommands;
class QpLink;
class Scheduler;
class WallpaperApplication;
} // namespace changer
namespace position {
class PositionCommand;
}
namespace tools {
class BatchFileMaker;
}

namespace core {
struct Settings;
}
namespace tools {
class ListFileCheck;
}

namespace window {

// The main window: builds every control and menu entry, owns the program's
// state and subsystems, and wires each subsystem's handlers to the controls.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Start-up (the window's Load event); the window stays hidden.
    void Form_Load();
    // Shutdown (the window's Unload event): false when the quit was refused.
    bool Form_Unload();

    // The settings file: read into the controls at start-up, written from them.
    int IniInput(const QString &Filename);
    // False when the file could not be written (the old file stays; the user is told
    // once per run).
    bool IniOutput(const QString &Filename);
    // "ﾘｽﾄの上書き保存": the list, then the settings; the list counts as unchanged only
    // when it was written.
    void mnuSaveSetting_Click();

    core::MainState &state() { return state_; }
    Form1Controls &controls() { return controls_; }
    platform::TrayIcon &trayIcon() { return *tray_; }
    platform::HelpWindow &help() { return *help_; }
    platform::Dialogs &dialogs() { return *dialogs_; }
    shell::BusyIndicator &busy() { return *busy_; }
    shell::StatusHelp &statusHelp() { return *statusHelp_; }
    shell::TrayHandler &trayHandler() { return *trayHandler_; }
    list::ListFile &listFile() { return *listFile_; }
    list::ListSelection &listSelection() { return *selection_; }
    list::FilePane &filePane() { return *filePane_; }
    list::ListEditing &listEditing() { return *editing_; }
    list::ListMoving &listMoving() { return *moving_; }
    list::ListFiles &listFiles() { return *listFiles_; }
    changer::QpLink &qpLink() { return *qpLink_; }
    changer::WallpaperApplication &wallpaper() { return *wallpaper_; }
    changer::PictureCommands &pictureCommands() { return *pictureCommands_; }
    changer::Scheduler &scheduler() { return *scheduler_; }
    position::PositionCommand &position() { return *position_; }

    // Places the controls for the current client size.
    void LayoutMainWindow();
    // Pulls the window onto the screen, clear of the task bar's strip.
    void KeepOnScreen();
    // "ﾊﾞｰｼﾞｮﾝ情報": the version dialog.
    void mnuPrintVersion_Click();
    // Other starts in this folder and the command line reach the program from now on
    // (platform/instance_link); false with error when it cannot listen.
    bool listenForInstances(QString *error);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildFileMenu();
    void buildListMenu();
    void buildOptionMenu();
    void buildTrayMenu();
    void buildHelpMenu();
    void createSubsystems();
    void wireHandlers();
    void wireListEditing();
    void wireSortAndSearch();
    void wireListFiles();
    // "ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る": the script maker.
    void wireBatchFileMaker();
    void wireListFileCheck();
    void changeAtStartup(int16_t &d);
    void applySettings(const core::Settings &settings);
    void placeWindow(const core::Settings &settings);
    core::Settings settingsFromControls() const;
    // What the status line's texts read for one help number.
    shell::StatusHelpInput statusHelpInput(core::StatusHelpId messageId);
    // Each control's help number for the mouse moving over it.
    void watchStatusHelp();
    void Form_Resize();
    // The controls at their design places, the window at its opening size.
    void placeAtDesign();
    void applyPlaces();
    shell::LayoutInput layoutInput(int clientWidth, int clientHeight, bool filePane) const;
    // Whether every caption of a layout is shown whole in the window's font.
    bool captionsFit(const shell::LayoutResult &layout) const;
    // Opens the help file; says so when it cannot.
    void showHelp(int command);
    // A quit requested from outside (a termination signal): as the close command,
    // retried until a running long operation has ended; no message box waits for a user.
    void requestQuit();
    // The X server went away and the toolkit is ending the process: the quit's own
    // steps that need no display, unattended.
    void displayLost();
    // The desktop's wallpaper values in the registry as they were at start-up.
    void restoreWallpaperSettings();
    void quitProgram();
    // A command of another start or of the command line, carried out before the answer.
    platform::DdeOutcome answerInstance(const QString &command);

    core::MainState state_;
    Form1Controls controls_;
    std::unique_ptr<platform::TrayIcon> tray_;
    std::unique_ptr<platform::HelpWindow> help_;
    std::unique_ptr<platform::Dialogs> dialogs_;
    std::unique_ptr<platform::TerminationSignals> signals_;
    std::unique_ptr<platform::DisplayLossGuard> displayLoss_;
    // The desktop's own wallpaper, given back at quit.
    std::unique_ptr<platform::DesktopSession> desktop_;
    std::unique_ptr<platform::DesktopNotifier> notifier_;
    std::unique_ptr<shell::BusyIndicator> busy_;
    std::unique_ptr<shell::StatusHelp> statusHelp_;
    std::unique_ptr<shell::RemoveMenu> removeMenu_;
    std::unique_ptr<list::ListFile> listFile_;
    std::unique_ptr<list::ListSelection> selection_;
    std::unique_ptr<list::FilePane> filePane_;
    std::unique_ptr<list::ListEditing> editing_;
    std::unique_ptr<list::ListMoving> moving_;
    std::unique_ptr<list::ListSort> sort_;
    std::unique_ptr<list::PictureSearch> search_;
    // Files and folders dropped on the list.
    std::unique_ptr<list::ListDrop> drop_;
    // The pictures small in the list's and the file box's tooltips.
    std::unique_ptr<list::PicturePreviews> previews_;
    std::unique_ptr<list::ListFiles> listFiles_;
    std::unique_ptr<changer::QpLink> qpLink_;
    std::unique_ptr<changer::WallpaperApplication> wallpaper_;
    std::unique_ptr<changer::PictureCommands> pictureCommands_;
    std::unique_ptr<changer::Scheduler> scheduler_;
    std::unique_ptr<position::PositionCommand> position_;
    std::unique_ptr<tools::BatchFileMaker> batchFileMaker_;
    std::unique_ptr<shell::TrayHandler> trayHandler_;
    std::unique_ptr<shell::CompactMode> compactMode_;
    std::unique_ptr<shell::AlwaysOnTop> alwaysOnTop_;
    std::unique_ptr<shell::StatusHelpHover> hover_;
    std::unique_ptr<tools::ListFileCheck> listFileCheck_;
    std::unique_ptr<platform::DdeServer> instanceServer_;
    // Where the layout placed the controls, twips.
    shell::MainWindowPlaces places_;
    bool unloaded_ = false;
    // Form_Unload is running (it may wait on the save prompt).
    bool unloading_ = false;
    bool settingsWriteFailureShown_ = false;
};

} // namespace window
