#include "window/form1.h"

#include "changer/picture_commands.h"
#include "changer/qp_link.h"
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/recent_lists.h"
#include "platform/desktop_session.h"
#include "platform/help_window.h"
#include "platform/screen_metrics.h"
#include "platform/termination_signals.h"
#include "platform/tray_icon.h"
#include "shell/busy_indicator.h"
#include "shell/keep_on_screen.h"
#include "shell/status_help.h"
#include "shell/tray_handler.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace window {

namespace {

// Twips at the bottom of the screen that the window leaves free.
constexpr int kTaskBarStrip = 500;

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent), tray_(std::make_unique<platform::TrayIcon>()),
      help_(std::make_unique<platform::HelpWindow>())
{
    buildControls();
    buildMenus();
    createSubsystems();
    wireHandlers();
    // Designed minimised and not visible: only the tray icon shows after start-up.
    setWindowState(Qt::WindowMinimized);
}

Form1::~Form1() = default;

void Form1::createSubsystems()
{
    busy_ = std::make_unique<shell::BusyIndicator>(state_, controls_);
    statusHelp_ = std::make_unique<shell::StatusHelp>(state_, controls_);
    listFile_ = std::make_unique<list::ListFile>(state_, controls_, *busy_);
    selection_ = std::make_unique<list::ListSelection>(state_, controls_, *statusHelp_);
    filePane_ = std::make_unique<list::FilePane>(state_, controls_, *statusHelp_);
    qpLink_ = std::make_unique<changer::QpLink>();
    wallpaper_ = std::make_unique<changer::WallpaperApplication>(state_, controls_, *qpLink_,
                                                                 *statusHelp_);
    pictureCommands_ = std::make_unique<changer::PictureCommands>(
            changer::PictureCommands::Parts{state_, controls_, *busy_, *statusHelp_, *listFile_,
                                            *selection_, *filePane_, *qpLink_, *wallpaper_});
    scheduler_ = std::make_unique<changer::Scheduler>(changer::Scheduler::Parts{
            state_, controls_, *busy_, *statusHelp_, *listFile_, *selection_, *wallpaper_});
    trayHandler_ = std::make_unique<shell::TrayHandler>(shell::TrayHandler::Parts{
            state_, controls_, *busy_, [this] { scheduler_->changeNow(); },
            [this] { selection_->List1_Click(); }, [this] { scheduler_->ArmTimer(); },
            [this] {
                scheduler_->UpdateCountdown();
            }});
    signals_ = std::make_unique<platform::TerminationSignals>([this](int) { requestQuit(); });
}

void Form1::wireHandlers()
{
    core::Form1Controls &c = controls_;
    tray_->setCallback([this](int message) { trayHandler_->Form_MouseMove(message); });
    tray_->setHostMenu(c.mnuTray);
    connect(c.mnuTray, &QMenu::aboutToShow, this, [this] {
        if (tray_->hostShowsMenu())
            trayHandler_->trayMenuOpening();
    });
    connect(c.mnuTray, &QMenu::aboutToHide, this, [this] {
        // After the chosen entry has run, as after our own pop-up.
        if (tray_->hostShowsMenu())
            QTimer::singleShot(0, this, [this] { trayHandler_->trayMenuClosed(); });
    });
    scheduler_->attach();
    scheduler_->setQuit([this] { close(); });
    statusHelp_->setInputSource([this](int16_t id) { return statusHelpInput(id); });
    filePane_->setShowCommand([this] { pictureCommands_->Command3_Click(); });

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
    connect(c.RemoveWallPaper, &QAction::triggered, this,
            [this] { wallpaper_->RemoveWallPaper(); });
    connect(c.mnuSizeNormal, &QAction::triggered, this,
            [this] { trayHandler_->mnuSizeNormal_Click(); });
    connect(c.Command9, &QPushButton::clicked, this,
            [this] { setWindowState(Qt::WindowMinimized); });
    for (QAction *a : {c.mnuSaveSetting, c.mnuTraySaveSetting})
        connect(a, &QAction::triggered, this, [this] { mnuSaveSetting_Click(); });
    connect(c.mnuExit, &QAction::triggered, this, [this] {
        state_.ListChanged = false;
        close();
    });
    connect(c.mnuQuit, &QAction::triggered, this, [this] { close(); });
    connect(c.mnuEnd, &QAction::triggered, this, [this] { close(); });
    connect(c.mnuHelpContext, &QAction::triggered, this,
            [this] { help_->WinHelpA(this, state_.HelpFile, platform::HELP_CONTENTS); });
    connect(c.mnuHelpFinder, &QAction::triggered, this,
            [this] { help_->WinHelpA(this, state_.HelpFile, platform::HELP_FINDER); });

    // Focus and key events of the buttons and the list.
    for (QWidget *w : std::initializer_list<QWidget *>{c.Command3, c.Command4, c.Command8, c.List1})
        w->installEventFilter(this);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const core::Form1Controls &c = controls_;
    if (watched == c.List1) {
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
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a picture or star button ends a run of repeated presses.
        state_.LastCommand = 9;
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
    if (busy_->ProgressBarVisible(99)) {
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

void Form1::Form_Resize()
{
    if (state_.ShowingWindow == 0)
        return;
    if (windowState() & Qt::WindowMinimized) {
        pictureCommands_->RefreshRemoveMenu();
        // Hide from the event loop's next turn: hiding inside the state change confuses some
        // window managers.
        QTimer::singleShot(0, this, [this] {
            hide();
            controls_.Frame1->hide();
            scheduler_->ArmTimer();
            scheduler_->UpdateCountdown();
        });
        return;
    }
    controls_.Frame1->show();
    filePane_->applyVisibility();
    if (windowState() == Qt::WindowNoState) {
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        setGeometry(shell::keepOnScreen(geometry(), QSize(m.widthPixels, m.heightPixels),
                                        m.toPixelsY(kTaskBarStrip)));
        state_.WinLeft = m.toTwipsX(geometry().left());
        state_.WinTop = m.toTwipsY(geometry().top());
        state_.WinWidth = m.toTwipsX(geometry().width());
        state_.WinHeight = m.toTwipsY(geometry().height());
    }
    scheduler_->ArmTimer();
    scheduler_->UpdateCountdown();
}

} // namespace window
