#pragma once

#include "platform/desktop/backend.h"

namespace platform {

// LXQt and LXDE: their file manager draws the desktop and takes a wallpaper from the
// command line (pcmanfm-qt, pcmanfm --set-wallpaper FILE --wallpaper-mode MODE). LXQt
// shows one picture centred on each monitor: the primary monitor's; LXDE spreads one
// over all monitors ("screen"): the spanning picture. What they had is read from their
// configuration file and set again the same way.
std::unique_ptr<DesktopBackend> makeLxqtBackend(const RegistryStore &);
std::unique_ptr<DesktopBackend> makeLxdeBackend(const RegistryStore &);

} // namespace platform
