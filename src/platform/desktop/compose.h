#pragma once

#include "platform/desktop/scaled_rect.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGui/qrgb.h>
#include <optional>

namespace platform {

class BitmapRows;
class RegistryStore;

inline constexpr char kDesktopKey[] = "Control Panel\\desktop";
inline constexpr char kColorsKey[] = "Control Panel\\Colors";

// How the desktop shows its wallpaper, as the registry describes it.
struct DesktopLayout
{
    QRgb background = qRgb(0, 128, 128);
    // "WallpaperStyle": fit or fill scale the picture to each screen, tile and origins
    // unused; nullopt: tiled, centred or placed by the origins.
    std::optional<ScaleMode> scale;
    bool tile = false;
    // nullopt: centred (drawn once) or 0 (tiled).
    std::optional<int> originX;
    std::optional<int> originY;
};

// "R G B" in decimal; nullopt when it is not three numbers from 0 to 255.
std::optional<QRgb> parseBackgroundColour(const QString &text);
// "WallpaperStyle": "6" fit, "10" fill; any other text (the "0" of tiled, centred and
// placed pictures, or none) nullopt.
std::optional<ScaleMode> parseWallpaperStyle(const QString &text);
// The "WallpaperStyle" text of a scale mode: "6", "10", or "0" for none.
QString wallpaperStyleText(std::optional<ScaleMode> scale);
// A decimal origin; nullopt when empty or not a number.
std::optional<int> parseOrigin(const QString &text);
DesktopLayout readDesktopLayout(const RegistryStore &store);

// True when the wallpaper path names no picture: the desktop shows its colour alone.
bool isNoWallpaper(const QString &path);

// The screen as the desktop shows it: the colour everywhere, then the visible part of
// the picture (none when picture is nullptr), scaled to the screen for fit and fill.
// Only the pixels on the screen are read.
// False when reading the picture fails; the image then holds the colour alone.
bool composeDesktop(const DesktopLayout &layout, BitmapRows *picture, QSize screen, QImage &out);

} // namespace platform
