#pragma once

#include "platform/desktop/backends.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// What tells which desktop the program runs on.
struct DesktopEnvironment
{
    QString currentDesktop; // XDG_CURRENT_DESKTOP: names separated by ':'
    bool wayland = false; // WAYLAND_DISPLAY is set
    bool swaySocket = false; // SWAYSOCK is set
    QStringList busNames; // names that have an owner on the session bus
    bool xDisplay = false; // an X display answers
};

// The backends "auto" tries, in order: the desktop named by XDG_CURRENT_DESKTOP (the
// first name a backend knows), else the one whose shell answers on the session bus
// (both as the table of backends lists them), else sway or another Wayland compositor;
// then the X root on an X session; then the file.
std::vector<DesktopKind> detectDesktops(const DesktopEnvironment &environment);

// The environment of this process; the session bus is asked with a bounded wait.
DesktopEnvironment currentDesktopEnvironment();

} // namespace platform
