#include "support/desktop_pixels.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// a mod b for b > 0, never negative: which column or row of a tile covers a.
int floorMod(int a, int b)
{
    return ((a % b) + b) % b;
}

} // namespace

QImage coordinatePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5) % 256, (y * 9) % 256, 77));
    return image;
}

QRgb desktopPixel(const QImage &picture, bool tiled, int ox, int oy, QRgb background, int x, int y)
{
    int px = x - ox;
    int py = y - oy;
    if (tiled) {
        px = floorMod(px, picture.width());
        py = floorMod(py, picture.height());
    } else if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) {
        return background;
    }
    return picture.pixel(px, py);
}

void expectDesktopPixels(const QImage &shown, const QImage &picture, bool tiled, int ox, int oy,
                         QRgb background, int step)
{
    int wrong = 0;
    for (int y = 0; y < shown.height() && wrong < 5; y += step) {
        for (int x = 0; x < shown.width() && wrong < 5; x += step) {
            const QRgb expected = desktopPixel(picture, tiled, ox, oy, background, x, y);
            if ((shown.pixel(x, y) & 0xffffff) != (expected & 0xffffff)) {
                ++wrong;
                ADD_FAILURE() << "desktop pixel " << x << "," << y << " is " << std::hex
                              << shown.pixel(x, y) << ", expected " << expected;
            }
        }
    }
}

} // namespace testing_support
