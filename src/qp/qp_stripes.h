#pragma once

#include <QImage>

namespace qp {

// Bits a pixel of this format takes.
int bitsPerPixel(QImage::Format format);

// Whether narrowedInPlace() makes this change: both formats of whole pixels, neither
// indexed, the new one no wider.
bool narrowsInPlace(QImage::Format from, QImage::Format to);

// The picture in a format of no more bits a pixel, converted a band of rows at a time
// in the picture's own memory, so no second whole picture is held beside it. The
// picture passed in must be the only copy; null when memory for a band runs out.
QImage narrowedInPlace(QImage picture, QImage::Format format);

} // namespace qp
