#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QListView;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace platform {
class Dialogs;
}

namespace list {
class WallpaperListModel;
class DriveListBox;
class DirListBox;
class FileListBox;
} // namespace list

namespace window {

// Every control and menu entry of the main window, by the program's own names.
// The main window owns them (Qt parent ownership) and hands each subsystem a small
// struct of exactly the controls it uses; nothing outside window/ sees this table.
struct Form1Controls
{
    QMainWindow *Form1 = nullptr;
    // Message boxes and file dialogs: the common dialog control and the message box call.
    platform::Dialogs *dialogs = nullptr;

    // Top strip
    std::array<QRadioButton *, 2> Option2{};
    QLineEdit *Text3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command9 = nullptr;

    // Middle: file pane, button column, list column
    QFrame *Frame1 = nullptr;
    list::DriveListBox *Drive1 = nullptr;
    list::DirListBox *Dir1 = nullptr;
    list::FileListBox *File1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command10 = nullptr;
    QLabel *Label4 = nullptr;
    QListView *List1 = nullptr;
    list::WallpaperListModel *listModel = nullptr;
    QItemSelectionModel *listSelection = nullptr;
    QPushButton *Command8 = nullptr;
    std::array<QPushButton *, 2> Command5{};
    std::array<QRadioButton *, 5> Option1{};
    QPushButton *Command11 = nullptr;
    QWidget *Picture1 = nullptr;
    std::array<QRadioButton *, 3> Option3{};
    QFrame *Line1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;

    // Bottom line and hidden helpers
    QTimer *Timer1 = nullptr;
    QWidget *Image1 = nullptr;
    QFrame *Image2 = nullptr;
    QWidget *Shape2 = nullptr;
    QLabel *Label2 = nullptr;

    // Menu "ﾌｧｲﾙ"
    QMenu *mnuCommand = nullptr;
    QAction *mnuLoadSettingOtherFile = nullptr;
    QAction *mnuSaveSettingOtherFile = nullptr;
    QAction *EditByNotepad = nullptr;
    std::array<QAction *, 10> ListFileArray{};
    QAction *DeleteListFileArray = nullptr;
    QAction *mnuCommandHighfun = nullptr;
    QAction *mnuSaveSetting = nullptr;
    QAction *MakeBatFile = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuQuit = nullptr;

    // Menu "ﾘｽﾄ"
    QMenu *mnuCommandHighfun2 = nullptr;
    QAction *mnuCommandNextWallPaper = nullptr;
    QAction *mnuCommandPreviousWallPaper = nullptr;
    QAction *RemoveWallPaper = nullptr;
    QMenu *ListSort = nullptr;
    QAction *ListSortDirectory = nullptr;
    QAction *ListSortFilename = nullptr;
    QAction *ListSortExtention = nullptr;
    QAction *AllClearStarOfList = nullptr;
    QAction *AllClearSelectOfList = nullptr;
    QAction *AllSelectOfList = nullptr;
    QAction *AllRemoveOfList = nullptr;
    QAction *ManyFileAddToList = nullptr;
    QAction *ListFileCheck = nullptr;

    // Menu "ｵﾌﾟｼｮﾝ"
    QMenu *mnuOption = nullptr;
    std::array<QAction *, 2> mnuOption2{};
    QMenu *mnuTimerSet = nullptr;
    std::array<QAction *, 9> mnuTimerSetting{};
    QAction *mnuCheck2 = nullptr;
    QAction *mnuCheck1 = nullptr;
    QAction *mnuNotRotate = nullptr;
    QAction *mnuSetWindowPosAlltimeTopMost = nullptr;
    // The colour around centred and placed pictures.
    QAction *mnuBackgroundColor = nullptr;
    // Start at login (the desktop's autostart entry).
    QAction *mnuAutostart = nullptr;

    // Top-level entries of the compact layout
    QAction *mnuPreviousWallpaperButton = nullptr;
    QAction *mnuNextWallpaperButton = nullptr;
    QAction *mnuResizeButton = nullptr;
    QAction *mnuRemoveItemButton = nullptr;

    // The tray menu, never shown in the menu bar
    QMenu *mnuTray = nullptr;
    QAction *mnuDisplay = nullptr;
    QAction *mnuTrayCheck2 = nullptr;
    QAction *mnuTrayCheck1 = nullptr;
    std::array<QAction *, 2> mnuTrayOption2{};
    QMenu *mnuTrayTimerSet = nullptr;
    std::array<QAction *, 9> mnuTrayTimerSetting{};
    QMenu *mnuTrayLoadSetting = nullptr;
    std::array<QAction *, 10> mnuListFileArray{};
    QAction *mnuDeleteListFileArray = nullptr;
    QAction *mnuOtherListFile = nullptr;
    QAction *mnuTraySaveSetting = nullptr;
    QAction *mnuCommand2 = nullptr;
    QAction *mnuTrayHighfun4 = nullptr;
    QAction *mnuSizeNormal = nullptr;
    QAction *mnuPreviousWallpaper = nullptr;
    QAction *mnuNextWallpaper = nullptr;
    QAction *mnuEnd = nullptr;

    // Menu "ﾍﾙﾌﾟ"
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContext = nullptr;
    QAction *mnuHelpFinder = nullptr;
    QAction *mnuPrintVersion = nullptr;
};

} // namespace window
