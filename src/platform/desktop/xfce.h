#pragma once

#include "platform/desktop/backend.h"

namespace platform {

// XFCE: xfdesktop reads one picture per monitor and workspace from xfconf
// (/backdrop/screen<n>/monitor<name>/workspace<n>/last-image and image-style). Every
// such property that exists gets its monitor's picture, centred one to one.
std::unique_ptr<DesktopBackend> makeXfceBackend(const RegistryStore &);

// The monitor name of a last-image property; nullopt when the property is no
// monitor's and workspace's picture.
std::optional<QString> xfceMonitorOfProperty(const QString &property);

} // namespace platform
