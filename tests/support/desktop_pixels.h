#pragma once

#include <QImage>
#include <QRgb>

namespace testing_support {

// A picture whose every pixel tells where in the picture it is.
QImage coordinatePicture(int width, int height);

// The colour at (x, y) of a desktop that shows the picture with its top-left at the origin
// (ox, oy): tiled from there over the whole desktop, or once on the background colour.
QRgb desktopPixel(const QImage &picture, bool tiled, int ox, int oy, QRgb background, int x, int y);

// Compares the shown desktop with desktopPixel at every step-th pixel across and down
// (colours only, not alpha); the first five wrong pixels are failures.
void expectDesktopPixels(const QImage &shown, const QImage &picture, bool tiled, int ox, int oy,
                         QRgb background, int step = 1);

} // namespace testing_support
