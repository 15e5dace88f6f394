// Shutdown: the main window's Unload event, where every way of quitting ends.
#include "changer/qp_link.h"
#include "core/module1.h"
#include "list/list_files.h"
#include "platform/desktop/session.h"
#include "platform/dialogs.h"
#include "platform/help_window.h"
#include "platform/registry_store.h"
#include "platform/tray_icon.h"
#include "shell/busy_indicator.h"
#include "window/form1.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>

namespace window {

namespace {

// The version dialog Form2, the position dialog Form3 and the save prompt Form4 go
// with the main window.
void unloadDialogs()
{
    const QStringList names
            = {QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4")};
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (dialog && dialog->isVisible() && names.contains(dialog->objectName()))
            dialog->close();
    }
}

} // namespace

bool Form1::Form_Unload()
{
    if (unloaded_)
        return true;
    // Refused while a long operation shows its progress bar, and while the save prompt
    // of this same quit waits for its answer.
    if (unloading_ || busy_->ProgressBarVisible(99))
        return false;
    unloading_ = true;
    controls_.Timer1->stop();
    IniOutput(state_.IniPath);
    // Unsaved list changes: the window opens and the user decides; there is no way back.
    listFiles_->AskSaveList();
    unloading_ = false;
    unloadDialogs();
    tray_->remove();
    // Viewers started hidden for changes would otherwise outlive the program unseen.
    qpLink_->quitHiddenViewers();
    unloaded_ = true;
    // After the 999-minute quit the last wallpaper stays on the desktop.
    if (state_.QuitPending)
        return true;
    restoreWallpaperSettings();
    // The desktop itself gets back what it showed before Kaleidon changed it.
    if (desktop_)
        desktop_->restore();
    help_->WinHelpA(this, state_.HelpFile, platform::HELP_QUIT);
    return true;
}

void Form1::restoreWallpaperSettings()
{
    const QString key = state_.DesktopKey;
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("WallpaperOriginX"),
                         QString());
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("WallpaperOriginY"),
                         QString());
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("WallpaperStyle"),
                         QString());
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("TileWallpaper"),
                         state_.OrigTileWallpaper);
    core::RegWriteString(platform::HKEY_CURRENT_USER, key, QStringLiteral("Wallpaper"),
                         state_.OrigWallpaper);
}

void Form1::displayLost()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    std::fputs("kaleidon: the display is gone; ending\n", stderr);
    // The steps of Form_Unload that need no display, in its order, unattended.
    dialogs_->setUnattended(true);
    qpLink_->giveWay();
    IniOutput(state_.IniPath);
    listFiles_->AskSaveList();
    qpLink_->quitHiddenViewers();
    if (!state_.QuitPending)
        restoreWallpaperSettings();
}

} // namespace window
