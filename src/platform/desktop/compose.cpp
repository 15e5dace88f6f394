#include "platform/desktop/compose.h"

#include "platform/desktop/bitmap.h"
#include "platform/desktop/scaled_draw.h"
#include "platform/registry_store.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr QRgb kDefaultBackground = qRgb(0, 128, 128);

qint64 floorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

qint64 centredOrigin(int screen, int picture)
{
    return static_cast<qint64>(std::nearbyint((static_cast<double>(screen) - picture) / 2));
}

QRgb *row(QImage &image, int y)
{
    return reinterpret_cast<QRgb *>(image.bits()
                                    + static_cast<qsizetype>(y) * image.bytesPerLine());
}

// The picture once, top-left at (ox, oy): only the part on the screen is read.
bool drawOnce(BitmapRows &picture, qint64 ox, qint64 oy, QImage &out)
{
    const qint64 x0 = std::max<qint64>(0, ox);
    const qint64 x1 = std::min<qint64>(out.width(), ox + picture.size().width());
    const qint64 y0 = std::max<qint64>(0, oy);
    const qint64 y1 = std::min<qint64>(out.height(), oy + picture.size().height());
    for (qint64 y = y0; y < y1 && x0 < x1; ++y) {
        if (!picture.readSpan(static_cast<int>(y - oy), static_cast<int>(x0 - ox),
                              static_cast<int>(x1 - x0), row(out, static_cast<int>(y)) + x0))
            return false;
    }
    return true;
}

// Tiles repeat: every source pixel is read once, repeats are copied from the screen
// rows and columns already drawn.
bool drawTiled(BitmapRows &picture, qint64 ox, qint64 oy, QImage &out)
{
    const int screenWidth = out.width();
    const int w = picture.size().width();
    const int h = picture.size().height();
    const auto firstColumn = static_cast<int>(floorMod(-ox, w));
    const int filled = std::min(w, screenWidth);
    const auto rowBytes = static_cast<size_t>(screenWidth) * sizeof(QRgb);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = row(out, y);
        if (y >= h) {
            std::memcpy(line, row(out, y - h), rowBytes);
            continue;
        }
        const auto sourceRow = static_cast<int>(floorMod(y - oy, h));
        const int head = std::min(w - firstColumn, screenWidth);
        if (!picture.readSpan(sourceRow, firstColumn, head, line))
            return false;
        if (head < filled && !picture.readSpan(sourceRow, 0, filled - head, line + head))
            return false;
        for (int x = filled; x < screenWidth; x += w)
            std::memcpy(line + x, line + x - w,
                        static_cast<size_t>(std::min(w, screenWidth - x)) * sizeof(QRgb));
    }
    return true;
}

} // namespace

std::optional<QRgb> parseBackgroundColour(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    int c[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        c[i] = parts[i].toInt(&ok);
        if (!ok || c[i] < 0 || c[i] > 255)
            return std::nullopt;
    }
    return qRgb(c[0], c[1], c[2]);
}

std::optional<ScaleMode> parseWallpaperStyle(const QString &text)
{
    const QString value = text.trimmed();
    if (value == QLatin1String("6"))
        return ScaleMode::Fit;
    if (value == QLatin1String("10"))
        return ScaleMode::Fill;
    return std::nullopt;
}

QString wallpaperStyleText(std::optional<ScaleMode> scale)
{
    if (!scale)
        return QStringLiteral("0");
    return *scale == ScaleMode::Fit ? QStringLiteral("6") : QStringLiteral("10");
}

std::optional<int> parseOrigin(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

DesktopLayout readDesktopLayout(const RegistryStore &store)
{
    const QString desktop = QString::fromLatin1(kDesktopKey);
    DesktopLayout layout;
    layout.background = parseBackgroundColour(store.value(QString::fromLatin1(kColorsKey),
                                                          QStringLiteral("Background"))
                                                      .value_or(QString()))
                                .value_or(kDefaultBackground);
    layout.scale = parseWallpaperStyle(
            store.value(desktop, QStringLiteral("WallpaperStyle")).value_or(QString()));
    layout.tile
            = store.value(desktop, QStringLiteral("TileWallpaper")).value_or(QString()).trimmed()
            == QLatin1String("1");
    layout.originX = parseOrigin(
            store.value(desktop, QStringLiteral("WallpaperOriginX")).value_or(QString()));
    layout.originY = parseOrigin(
            store.value(desktop, QStringLiteral("WallpaperOriginY")).value_or(QString()));
    return layout;
}

bool isNoWallpaper(const QString &path)
{
    return path.isEmpty() || path == QLatin1String("(None)");
}

bool composeDesktop(const DesktopLayout &layout, BitmapRows *picture, QSize screen, QImage &out)
{
    out = QImage(screen, QImage::Format_RGB32);
    if (out.isNull())
        return false;
    out.fill(layout.background);
    if (!picture || picture->size().isEmpty())
        return picture == nullptr;
    const QSize size = picture->size();
    bool drawn = false;
    if (layout.scale) {
        // The viewer saves a fit or fill at the size it is shown: that is placed as it is.
        const QRect target = scaledRect(size, screen, *layout.scale);
        drawn = target.size() == size ? drawOnce(*picture, target.x(), target.y(), out)
                                      : drawScaled(*picture, target, out);
    } else if (layout.tile)
        drawn = drawTiled(*picture, layout.originX.value_or(0), layout.originY.value_or(0), out);
    else
        drawn = drawOnce(
                *picture,
                layout.originX ? *layout.originX : centredOrigin(screen.width(), size.width()),
                layout.originY ? *layout.originY : centredOrigin(screen.height(), size.height()),
                out);
    if (!drawn)
        out.fill(layout.background);
    return drawn;
}

} // namespace platform
