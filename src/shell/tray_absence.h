#pragma once

#include <QString>

namespace platform {
class RegistryStore;
}

namespace shell {

// What the stand-in icon window says beside the tip when no notification area holds
// the icon: what Kaleidon is and what each click on it does.
QString trayFallbackHelp();

// The status line's notice at a start with no notification area: the ways to reach
// Kaleidon (the icon window, the application menu's actions, kaleidon --show).
QString trayAbsenceNotice();

// Whether the notice is due: true only the first time it is asked for this user (the
// registry keeps that it was given); false when the registry cannot keep it, so it is
// never given at every start.
bool takeTrayAbsenceNotice(platform::RegistryStore &store);

} // namespace shell
