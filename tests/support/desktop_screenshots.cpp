#include "support/desktop_screenshots.h"

#include "support/desktop_pixels.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

bool nearColour(QRgb shown, QRgb expected)
{
    constexpr int kSteps = 6;
    return std::abs(qRed(shown) - qRed(expected)) <= kSteps
            && std::abs(qGreen(shown) - qGreen(expected)) <= kSteps
            && std::abs(qBlue(shown) - qBlue(expected)) <= kSteps;
}

void expectCentredPicture(const QImage &shown, const QRect &monitor, QSize size, QRgb colour,
                          QRgb background)
{
    const QRect picture(monitor.x() + (monitor.width() - size.width()) / 2,
                        monitor.y() + (monitor.height() - size.height()) / 2, size.width(),
                        size.height());
    for (const QPoint p : {picture.topLeft(), picture.bottomRight(), picture.center()})
        EXPECT_TRUE(nearColour(shown.pixel(p), colour))
                << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);
    for (const QPoint p : {picture.topLeft() - QPoint(1, 0), picture.bottomRight() + QPoint(1, 1)})
        EXPECT_TRUE(nearColour(shown.pixel(p), background))
                << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);
}

QRgb tiledPixel(const QImage &tile, const QRect &monitor, QPoint p)
{
    return desktopPixel(tile, true, (monitor.width() - tile.width()) / 2,
                        (monitor.height() - tile.height()) / 2, 0, p.x() - monitor.x(),
                        p.y() - monitor.y());
}

void expectTiledPicture(const QImage &shown, const QRect &monitor, const QImage &tile,
                        const QList<QRect> &skipped)
{
    int wrong = 0;
    for (int y = monitor.top(); y <= monitor.bottom() && wrong < 5; y += 7) {
        for (int x = monitor.left(); x <= monitor.right() && wrong < 5; x += 11) {
            const QPoint p(x, y);
            if (std::any_of(skipped.cbegin(), skipped.cend(),
                            [p](const QRect &r) { return r.contains(p); }))
                continue;
            const QRgb expected = tiledPixel(tile, monitor, p);
            if (!nearColour(shown.pixel(p), expected)) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << shown.pixel(p)
                              << ", expected " << expected;
            }
        }
    }
}

} // namespace testing_support
