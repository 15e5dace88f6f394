#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {
class RegistryStore;
}

namespace changer {

// What WritePlacement reads: the screen in twips and its twips per pixel, the
// bitmap's size in twips, whether the entry has an assigned position (Option1(2)),
// and the assigned position's anchors and offsets in pixels.
struct PlacementInput
{
    int32_t screenWidthTwips = 0;
    int32_t screenHeightTwips = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    int32_t pictureWidthTwips = 0;
    int32_t pictureHeightTwips = 0;
    bool assignedPosition = false;
    int16_t posModeX = 0; // 0 centre, 1 left edge, 2 right edge
    int16_t posModeY = 0; // 0 centre, 1 top edge, 2 bottom edge
    int16_t posX = 0;
    int16_t posY = 0;
};

// The desktop origin in pixels.
struct PlacementOrigin
{
    int x = 0;
    int y = 0;
    friend bool operator==(const PlacementOrigin &, const PlacementOrigin &) = default;
};

// The origin that centres the picture, or places it by the assigned position (where
// an origin of 0 is written as -1). Rounded to nearest, ties to even.
PlacementOrigin computePlacement(const PlacementInput &input);

// Writes "WallpaperOriginX" then "WallpaperOriginY" under desktopKey as decimal text.
// False when the store cannot be written.
bool writePlacementToRegistry(platform::RegistryStore &store, const QString &desktopKey,
                              const PlacementOrigin &origin);

// A bitmap's size in pixels from its header alone (BMP), or from what the image
// plugins read without decoding; nullopt when it is no readable picture.
std::optional<QSize> readBitmapSize(const QString &path);

} // namespace changer
