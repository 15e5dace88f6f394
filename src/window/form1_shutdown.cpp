// Shutdown: the main window's Unload event, where every way of quitting ends.
#include "changer/qp_link.h"
#include "core/module1.h"
#include "platform/desktop_session.h"
#include "platform/help_window.h"
#include "platform/registry_store.h"
#include "platform/tray_icon.h"
#include "shell/busy_indicator.h"
#include "window/form1.h"

#include <QTimer>

namespace window {

bool Form1::Form_Unload()
{
    if (unloaded_)
        return true;
    // Refused while a long operation shows its progress bar.
    if (busy_->ProgressBarVisible(99))
        return false;
    controls_.Timer1->stop();
    IniOutput(state_.IniPath);
    tray_->remove();
    // Viewers started hidden for changes would otherwise outlive the program unseen.
    qpLink_->quitHiddenViewers();
    unloaded_ = true;
    // After the 999-minute quit the last wallpaper stays on the desktop.
    if (state_.QuitPending)
        return true;
    const QString key = state_.DesktopKey;
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("WallpaperOriginX"),
                         QString());
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("WallpaperOriginY"),
                         QString());
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("TileWallpaper"),
                         state_.OrigTileWallpaper);
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("Wallpaper"),
                         state_.OrigWallpaper);
    // The desktop itself gets back what it showed before Kaleidon changed it.
    if (desktop_)
        desktop_->restore();
    help_->WinHelpA(this, state_.HelpFile, platform::HELP_QUIT);
    return true;
}

} // namespace window
