#pragma once

#include <QString>

namespace platform {

// The stand-in for the Windows directory: ${XDG_DATA_HOME:-~/.local/share}/kaleidon/windows,
// created on first use; no trailing slash.
QString windowsDirectory();

} // namespace platform
