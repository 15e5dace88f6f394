#include "changer/write_placement.h"

#include "platform/desktop/bitmap.h"
#include "platform/registry_store.h"

#include <QFileInfo>
#include <QImageReader>
#include <climits>
#include <cmath>

namespace changer {

namespace {

// Nearest integer, ties to even; out-of-range results are held at the int limits.
int nearest(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r <= INT_MIN)
        return INT_MIN;
    if (r >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(r);
}

int assignedAxis(int16_t mode, int16_t pos, double screenTwips, double pictureTwips,
                 double twipsPerPixel)
{
    int v = 0;
    switch (mode) {
    case 1:
        v = pos;
        break;
    case 2:
        v = nearest((screenTwips - pictureTwips) / twipsPerPixel - pos);
        break;
    case 0:
        v = nearest(pos - pictureTwips / 2 / twipsPerPixel);
        break;
    default:
        v = 0;
        break;
    }
    return v == 0 ? -1 : v;
}

} // namespace

PlacementOrigin computePlacement(const PlacementInput &in)
{
    const double sw = in.screenWidthTwips;
    const double sh = in.screenHeightTwips;
    const double pw = in.pictureWidthTwips;
    const double ph = in.pictureHeightTwips;
    if (!in.assignedPosition)
        return {nearest((sw - pw) / 2 / in.twipsPerPixelX),
                nearest((sh - ph) / 2 / in.twipsPerPixelY)};
    return {assignedAxis(in.posModeX, in.posX, sw, pw, in.twipsPerPixelX),
            assignedAxis(in.posModeY, in.posY, sh, ph, in.twipsPerPixelY)};
}

bool writePlacementToRegistry(platform::RegistryStore &store, const QString &desktopKey,
                              const PlacementOrigin &origin)
{
    const bool x = store.setValue(desktopKey, QStringLiteral("WallpaperOriginX"),
                                  QString::number(origin.x));
    const bool y = store.setValue(desktopKey, QStringLiteral("WallpaperOriginY"),
                                  QString::number(origin.y));
    return x && y;
}

std::optional<QSize> readBitmapSize(const QString &path)
{
    if (const auto header = platform::readBmpHeader(path)) {
        // An uncompressed bitmap whose rows are not all in the file cannot be shown.
        const bool uncompressed = header->compression == 0 || header->compression == 3;
        if (uncompressed && !platform::bmpRowsFit(*header, QFileInfo(path).size()))
            return std::nullopt;
        return QSize(header->width, header->height);
    }
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

} // namespace changer
