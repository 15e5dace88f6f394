#include "shell/tray_handler.h"

#include "core/main_state.h"
#include "platform/tray_icon.h"
#include "platform/window_manager.h"
#include "shell/busy_indicator.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

namespace shell {

TrayHandler::TrayHandler(Parts parts) : p_(std::move(parts)) { }

bool TrayHandler::ignoresIcon() const
{
    return p_.busy.ProgressBarVisible(99) || p_.controls.Form1->isVisible();
}

void TrayHandler::Form_MouseMove(int message)
{
    if (ignoresIcon())
        return;
    switch (message) {
    case platform::WM_LBUTTONDOWN:
        p_.nextWallpaper();
        break;
    case platform::WM_RBUTTONDOWN:
        popUpTrayMenu();
        break;
    case platform::WM_RBUTTONDBLCLK:
        p_.state.ShowingWindow = 1;
        p_.controls.Timer1->stop();
        mnuSizeNormal_Click();
        break;
    default:
        break;
    }
}

void TrayHandler::trayMenuOpening()
{
    p_.state.ShowingWindow = 1;
    p_.updateCountdown();
    p_.controls.Timer1->stop();
}

void TrayHandler::trayMenuClosed()
{
    p_.armTimer();
}

void TrayHandler::popUpTrayMenu()
{
    // The menu is modal: a second press while it is open would nest another run of it.
    if (p_.controls.mnuTray->isVisible())
        return;
    trayMenuOpening();
    QCoreApplication::processEvents();
    p_.controls.mnuTray->exec(QCursor::pos());
    trayMenuClosed();
}

void TrayHandler::mnuSizeNormal_Click()
{
    p_.state.ShowingWindow = 1;
    p_.listClick();
    QMainWindow *window = p_.controls.Form1;
    window->setWindowState(Qt::WindowNoState);
    platform::clearIconicStart(*window);
    window->show();
    window->raise();
    window->activateWindow();
    p_.controls.Timer1->stop();
    p_.updateCountdown();
}

} // namespace shell
