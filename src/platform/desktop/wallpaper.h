#pragma once

#include <QString>
#include <cstdint>

namespace platform {

inline constexpr uint32_t SPI_SETDESKWALLPAPER = 20;
inline constexpr uint32_t SPIF_UPDATEINIFILE = 1;
inline constexpr uint32_t SPIF_SENDCHANGE = 2;

inline constexpr char kPlatformKey[] = "Software\\Kaleidon\\Platform";

// Sets the desktop wallpaper as the desktop shows it: the "Background" colour, the
// bitmap at path scaled to each monitor when "WallpaperStyle" is "6" (fit) or "10"
// (fill), else tiled or placed by "TileWallpaper" and the origin values (empty path or
// "(None)": the colour alone). With SPIF_UPDATEINIFILE the path is stored as "Wallpaper".
// The picture goes to the desktop backend named by DesktopBackend, or to those "auto"
// detects, one after the other until one takes it (a failure is told once through the
// running DesktopSession). False for another action, an unreadable bitmap (the colour
// alone is shown and "Wallpaper" is left as it was) or when no backend took it.
bool SystemParametersInfoA(uint32_t action, uint32_t param, const QString &path, uint32_t flags);

} // namespace platform
