#pragma once

#include <functional>

class QMainWindow;
class QMenu;
class QTimer;

namespace core {
struct MainState;
}

namespace shell {

class BusyIndicator;

// Acts on the tray icon's mouse messages while the main window is hidden: a left
// press changes the wallpaper, a right press pops up the tray menu with the
// countdown, a right double-click (or "プロパティ") opens the window.
class TrayHandler
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window
        QTimer *Timer1 = nullptr; // the change timer, stopped while the menu is open
        QMenu *mnuTray = nullptr; // the tray menu
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        BusyIndicator &busy;
        std::function<void()> nextWallpaper; // mnuNextWallpaper's Click
        // The list's Click keeping CurrentShown: the options follow its entry.
        std::function<void()> listClick;
        std::function<void()> armTimer;
        std::function<void()> updateCountdown;
    };

    explicit TrayHandler(Parts parts);

    // The tray callback with its mouse message number.
    void Form_MouseMove(int message);
    // While the progress bar shows or the window is open, the icon does nothing.
    bool ignoresIcon() const;
    void mnuSizeNormal_Click();
    // The steps around the tray menu, also for a host that shows the menu itself:
    // the countdown of that moment while the timer waits, then the timer re-armed.
    void trayMenuOpening();
    void trayMenuClosed();

private:
    void popUpTrayMenu();

    Parts p_;
};

} // namespace shell
