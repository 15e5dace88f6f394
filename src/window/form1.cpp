#include "window/form1.h"

#include "changer/background_colour.h"
#include "changer/picture_commands.h"
#include "changer/qp_link.h"
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_drop.h"
#include "list/list_editing.h"
#include "list/list_file.h"
#include "list/list_files.h"
#include "list/list_moving.h"
#include "list/list_selection.h"
#include "list/list_sort.h"
#include "list/picture_previews.h"
#include "list/picture_search.h"
#include "list/recent_lists.h"
#include "platform/dde_server.h"
#include "platform/desktop/session.h"
#include "platform/desktop_notifier.h"
#include "platform/dialogs.h"
#include "platform/display_loss.h"
#include "platform/help_window.h"
#include "platform/termination_signals.h"
#include "platform/thumbnail_names.h"
#include "platform/tray_icon.h"
#include "position/position_command.h"
#include "shell/always_on_top.h"
#include "shell/autostart_menu.h"
#include "shell/busy_indicator.h"
#include "shell/compact_mode.h"
#include "shell/key_preview.h"
#include "shell/label_text.h"
#include "shell/status_help.h"
#include "shell/status_help_hover.h"
#include "shell/tray_handler.h"
#include "tools/list_file_check.h"
#include "tools/make_bat_file.h"
#include "window/subsystem_controls.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace window {

Form1::Form1(QWidget *parent)
    : QMainWindow(parent), tray_(std::make_unique<platform::TrayIcon>()),
      help_(std::make_unique<platform::HelpWindow>()),
      dialogs_(std::make_unique<platform::Dialogs>()),
      notifier_(std::make_unique<platform::DesktopNotifier>())
{
    controls_.dialogs = dialogs_.get();
    buildControls();
    buildMenus();
    placeAtDesign();
    createSubsystems();
    wireHandlers();
    // Designed minimised and not visible: only the tray icon shows after start-up.
    setWindowState(Qt::WindowMinimized);
}

Form1::~Form1() = default;

void Form1::createSubsystems()
{
    const Form1Controls &c = controls_;
    busy_ = std::make_unique<shell::BusyIndicator>(state_, busyControls(c));
    statusHelp_ = std::make_unique<shell::StatusHelp>(state_, statusHelpControls(c));
    removeMenu_ = std::make_unique<shell::RemoveMenu>(state_, removeMenuEntries(c));
    listFile_ = std::make_unique<list::ListFile>(state_, listFileControls(c), *busy_, *removeMenu_);
    selection_
            = std::make_unique<list::ListSelection>(state_, listSelectionControls(c), *statusHelp_);
    filePane_ = std::make_unique<list::FilePane>(state_, filePaneControls(c));
    editing_ = std::make_unique<list::ListEditing>(list::ListEditing::Parts{
            state_, listEditingControls(c), *busy_, *selection_, *filePane_});
    moving_ = std::make_unique<list::ListMoving>(state_, listMovingControls(c), *selection_);
    sort_ = std::make_unique<list::ListSort>(state_, *c.listModel, *busy_, *selection_);
    search_ = std::make_unique<list::PictureSearch>(
            list::PictureSearch::Parts{state_, pictureSearchControls(c), *busy_, *editing_});
    drop_ = std::make_unique<list::ListDrop>(
            list::ListDrop::Parts{state_, listDropControls(c), *editing_, *search_});
    previews_ = std::make_unique<list::PicturePreviews>(
            picturePreviewsControls(c), platform::thumbnailFolders(platform::thumbnailCacheHome()));
    listFiles_ = std::make_unique<list::ListFiles>(list::ListFiles::Parts{
            state_, listFilesControls(c), *busy_, *listFile_, *editing_, [this] {
                pictureCommands_->RefreshRemoveMenu();
                selection_->setCurrentShown(true);
                scheduler_->changeNow();
            }});
    qpLink_ = std::make_unique<changer::QpLink>();
    wallpaper_ = std::make_unique<changer::WallpaperApplication>(state_, wallpaperControls(c),
                                                                 *qpLink_, *statusHelp_);
    pictureCommands_ = std::make_unique<changer::PictureCommands>(changer::PictureCommands::Parts{
            state_, pictureCommandsControls(c), *busy_, *statusHelp_, *removeMenu_, *listFile_,
            *selection_, *filePane_, *qpLink_, *wallpaper_});
    scheduler_ = std::make_unique<changer::Scheduler>(changer::Scheduler::Parts{
            state_, schedulerControls(c), *busy_, *statusHelp_, *removeMenu_, *listFile_,
            *selection_, *qpLink_, *wallpaper_, *notifier_});
    position_
            = std::make_unique<position::PositionCommand>(state_, positionControls(c), *wallpaper_);
    trayHandler_ = std::make_unique<shell::TrayHandler>(shell::TrayHandler::Parts{
            state_, trayHandlerControls(c), *busy_, [this] { scheduler_->changeNow(); },
            [this] { selection_->List1_ClickKeepingCurrentShown(); },
            [this] { scheduler_->ArmTimer(); },
            [this] {
                scheduler_->UpdateCountdown();
            }});
    compactMode_ = std::make_unique<shell::CompactMode>(
            state_, compactModeControls(c), [this] { pictureCommands_->RefreshRemoveMenu(); });
    alwaysOnTop_ = std::make_unique<shell::AlwaysOnTop>(alwaysOnTopControls(c));
    hover_ = std::make_unique<shell::StatusHelpHover>(*statusHelp_);
    signals_ = std::make_unique<platform::TerminationSignals>([this](int) { requestQuit(); });
    displayLoss_ = std::make_unique<platform::DisplayLossGuard>([this] { displayLost(); });
}

void Form1::wireHandlers()
{
    Form1Controls &c = controls_;
    tray_->setCallback([this](int message) { trayHandler_->Form_MouseMove(message); });
    // A host that shows the menu itself: the same guards and steps as our own pop-up.
    tray_->setHostMenu(
            c.mnuTray,
            [this] {
                if (trayHandler_->ignoresIcon())
                    return false;
                trayHandler_->trayMenuOpening();
                return true;
            },
            [this] { trayHandler_->trayMenuClosed(); });
    scheduler_->attach();
    scheduler_->setQuit([this] { close(); });
    statusHelp_->setInputSource([this](core::StatusHelpId id) { return statusHelpInput(id); });
    dialogs_->setStatusLine(
            [this](const QString &line) { shell::setLabelText(*controls_.Label2, line); });
    filePane_->setShowCommand([this] { pictureCommands_->Command3_Click(); });
    filePane_->setLayout([this] { LayoutMainWindow(); });
    dialogs_->setBeforeModal([this] { alwaysOnTop_->beforeModal(); });
    dialogs_->setAfterModal([this] { alwaysOnTop_->afterModal(); });
    watchStatusHelp();

    auto *commands = pictureCommands_.get();
    connect(c.Command4, &QPushButton::clicked, this, [commands] { commands->Command4_Click(); });
    connect(c.Command3, &QPushButton::clicked, this, [commands] { commands->Command3_Click(); });
    connect(c.Command10, &QPushButton::clicked, this, [commands] { commands->Command10_Click(); });
    connect(c.List1, &QListView::doubleClicked, this, [commands] { commands->List1_DblClick(); });
    connect(c.List1, &QListView::clicked, this, [this] { selection_->List1_Click(); });
    connect(c.listSelection, &QItemSelectionModel::currentChanged, this,
            [this] { selection_->List1_Click(); });
    for (QAction *a : {c.mnuCommand2, c.mnuRemoveItemButton})
        connect(a, &QAction::triggered, this, [commands] { commands->RemoveCurrentEntry(); });
    for (QAction *a : {c.mnuNextWallpaper, c.mnuCommandNextWallPaper})
        connect(a, &QAction::triggered, this, [this] { scheduler_->changeNow(); });
    connect(c.mnuNextWallpaperButton, &QAction::triggered, this, [this] {
        scheduler_->changeNow();
        controls_.mnuRemoveItemButton->setVisible(state_.RemoveMenuShown);
    });
    for (QAction *a : {c.mnuPreviousWallpaper, c.mnuCommandPreviousWallPaper})
        connect(a, &QAction::triggered, this, [this] { scheduler_->previousWallpaper(); });
    connect(c.mnuPreviousWallpaperButton, &QAction::triggered, this, [this] {
        scheduler_->previousWallpaper();
        controls_.mnuRemoveItemButton->setVisible(state_.RemoveMenuShown);
    });
    pictureCommands_->setShownListener([this](int row) { scheduler_->noteShown(row); });
    connect(c.Command11, &QPushButton::clicked, this, [this] { position_->Command11_Click(); });
    connect(c.RemoveWallPaper, &QAction::triggered, this,
            [this] { wallpaper_->RemoveWallPaper(); });
    connect(c.mnuSizeNormal, &QAction::triggered, this,
            [this] { trayHandler_->mnuSizeNormal_Click(); });
    connect(c.Command9, &QPushButton::clicked, this,
            [this] { setWindowState(Qt::WindowMinimized); });
    for (QAction *a : {c.mnuSaveSetting, c.mnuTraySaveSetting})
        connect(a, &QAction::triggered, this, [this] { mnuSaveSetting_Click(); });
    connect(c.mnuExit, &QAction::triggered, this, [this] {
        listFile_->setListChanged(false);
        close();
    });
    connect(c.mnuQuit, &QAction::triggered, this, [this] { close(); });
    connect(c.mnuEnd, &QAction::triggered, this, [this] { close(); });
    connect(c.mnuHelpContext, &QAction::triggered, this,
            [this] { showHelp(platform::HELP_CONTENTS); });
    connect(c.mnuHelpFinder, &QAction::triggered, this,
            [this] { showHelp(platform::HELP_FINDER); });
    connect(c.mnuPrintVersion, &QAction::triggered, this, [this] { mnuPrintVersion_Click(); });
    connect(c.mnuResizeButton, &QAction::triggered, this,
            [this] { compactMode_->mnuResizeButton_Click(); });
    connect(c.mnuSetWindowPosAlltimeTopMost, &QAction::triggered, this,
            [this] { alwaysOnTop_->mnuSetWindowPosAlltimeTopMost_Click(); });
    connect(c.mnuOption, &QMenu::aboutToShow, this,
            [this] { shell::RefreshAutostartCheck(controls_.mnuAutostart); });
    connect(c.mnuBackgroundColor, &QAction::triggered, this, [this] {
        changer::mnuBackgroundColor_Click(this, *dialogs_, *wallpaper_, controls_.Label2);
    });
    connect(c.mnuAutostart, &QAction::triggered, this,
            [this] { shell::mnuAutostart_Click(controls_.mnuAutostart, this, *dialogs_); });

    // Focus and key events of the buttons and the list.
    for (QWidget *w : std::initializer_list<QWidget *>{c.Command3, c.Command4, c.Command8, c.List1})
        w->installEventFilter(this);
    // A click on the window's or the frame's background.
    centralWidget()->installEventFilter(this);
    c.Frame1->installEventFilter(this);
    wireListEditing();
    wireSortAndSearch();
    wireListFiles();
    wireBatchFileMaker();
    wireListFileCheck();
}

void Form1::wireListEditing()
{
    Form1Controls &c = controls_;
    auto *editing = editing_.get();
    connect(c.Command1, &QPushButton::clicked, this, [editing] { editing->Command1_Click(); });
    connect(c.Command2, &QPushButton::clicked, this, [editing] { editing->Command2_Click(); });
    connect(c.Command8, &QPushButton::clicked, this, [editing] { editing->Command8_Click(); });
    for (int i = 0; i < 5; ++i)
        connect(c.Option1[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [editing, i] { editing->Option1_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(c.Option3[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [editing, i] { editing->Option3_Click(i); });
    connect(c.AllSelectOfList, &QAction::triggered, this,
            [editing] { editing->AllSelectOfList_Click(); });
    connect(c.AllClearSelectOfList, &QAction::triggered, this,
            [editing] { editing->AllClearSelectOfList_Click(); });
    connect(c.AllClearStarOfList, &QAction::triggered, this,
            [editing] { editing->AllClearStarOfList_Click(); });
    connect(c.AllRemoveOfList, &QAction::triggered, this,
            [editing] { editing->AllRemoveOfList_Click(); });
    // KeyPreview: Delete and Escape reach the window before the focused control.
    new shell::KeyPreview(*this, [editing](int key) { editing->Form_KeyDown(key); });
    for (int i = 0; i < 2; ++i) {
        QPushButton *move = c.Command5[static_cast<size_t>(i)];
        connect(move, &QPushButton::clicked, this, [this, i] { moving_->Command5_Click(i); });
        // Dragging over the buttons moves the entries.
        move->installEventFilter(this);
    }
}

void Form1::wireSortAndSearch()
{
    Form1Controls &c = controls_;
    auto *sort = sort_.get();
    connect(c.ListSortDirectory, &QAction::triggered, this,
            [sort] { sort->ListSortDirectory_Click(); });
    connect(c.ListSortFilename, &QAction::triggered, this,
            [sort] { sort->ListSortFilename_Click(); });
    connect(c.ListSortExtention, &QAction::triggered, this,
            [sort] { sort->ListSortExtention_Click(); });
    auto *search = search_.get();
    connect(c.ManyFileAddToList, &QAction::triggered, this,
            [search] { search->ManyFileAddToList_Click(); });
    connect(c.Command7, &QPushButton::clicked, this, [search] { search->Command7_Click(); });
    drop_->attach();
}

void Form1::wireListFiles()
{
    Form1Controls &c = controls_;
    auto *files = listFiles_.get();
    connect(c.mnuLoadSettingOtherFile, &QAction::triggered, this,
            [files] { files->mnuLoadSettingOtherFile_Click(); });
    connect(c.mnuSaveSettingOtherFile, &QAction::triggered, this,
            [files] { files->mnuSaveSettingOtherFile_Click(); });
    connect(c.EditByNotepad, &QAction::triggered, this, [files] { files->EditByNotepad_Click(); });
    for (int i = 0; i < 10; ++i) {
        const auto at = static_cast<size_t>(i);
        connect(c.ListFileArray[at], &QAction::triggered, this,
                [files, i] { files->ListFileArray_Click(i); });
        connect(c.mnuListFileArray[at], &QAction::triggered, this,
                [files, i] { files->mnuListFileArray_Click(i); });
    }
    for (QAction *a : {c.DeleteListFileArray, c.mnuDeleteListFileArray})
        connect(a, &QAction::triggered, this,
                [this] { list::DeleteListFileArray_Click(recentListMenus(controls_)); });
    connect(c.mnuOtherListFile, &QAction::triggered, this,
            [files] { files->mnuOtherListFile_Click(); });
}

void Form1::wireBatchFileMaker()
{
    batchFileMaker_ = std::make_unique<tools::BatchFileMaker>(
            state_, batchFileMakerControls(controls_), *busy_, *selection_);
    connect(controls_.MakeBatFile, &QAction::triggered, this,
            [this] { batchFileMaker_->MakeBatFile_Click(); });
}

void Form1::wireListFileCheck()
{
    listFileCheck_ = std::make_unique<tools::ListFileCheck>(tools::ListFileCheck::Parts{
            state_, listFileCheckControls(controls_), *busy_, *listFile_, *selection_, *qpLink_});
    connect(controls_.ListFileCheck, &QAction::triggered, this,
            [this] { listFileCheck_->ListFileCheck_Click(); });
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const Form1Controls &c = controls_;
    if ((watched == centralWidget() || watched == c.Frame1)
        && event->type() == QEvent::MouseButtonRelease) {
        auto *background = static_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (background->rect().contains(at) && !background->childAt(at))
            KeepOnScreen();
    } else if (watched == c.List1) {
        if (event->type() == QEvent::FocusIn)
            selection_->List1_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            selection_->List1_LostFocus();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            pictureCommands_->List1_KeyDown(key);
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
    } else if (watched == c.Command5[0] || watched == c.Command5[1]) {
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            moving_->Command5_MouseMove(mouse->buttons(), mouse->position().y());
        } else if (event->type() == QEvent::FocusOut) {
            moving_->Command5_LostFocus();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a picture or star button ends a run of repeated presses.
        selection_->setLastCommand(core::LastCommandCode::Ended);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    event->accept();
    quitProgram();
}

void Form1::quitProgram()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void Form1::requestQuit()
{
    if (unloaded_)
        return;
    // Nobody may be there to answer: a logout must not wait on a message box.
    dialogs_->setUnattended(true);
    // Nor on a viewer that does not answer.
    qpLink_->giveWay();
    // A question on the screen ends unanswered; whoever asked it goes on unattended.
    if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        modal->reject();
    if (unloading_ || busy_->ProgressBarVisible(99) || QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this] { requestQuit(); });
        return;
    }
    close();
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

} // namespace window
