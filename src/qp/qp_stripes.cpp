#include "qp/qp_stripes.h"

#include <algorithm>
#include <cstring>

namespace qp {

namespace {

void releasePicture(void *picture)
{
    delete static_cast<QImage *>(picture);
}

bool wholePixels(QImage::Format format)
{
    return format > QImage::Format_Indexed8 && bitsPerPixel(format) % 8 == 0;
}

} // namespace

int bitsPerPixel(QImage::Format format)
{
    return QImage::toPixelFormat(format).bitsPerPixel();
}

bool narrowsInPlace(QImage::Format from, QImage::Format to)
{
    return wholePixels(from) && wholePixels(to) && bitsPerPixel(to) <= bitsPerPixel(from);
}

QImage narrowedInPlace(QImage picture, QImage::Format format)
{
    if (picture.format() == format)
        return picture;
    const int width = picture.width();
    const int height = picture.height();
    const QImage::Format from = picture.format();
    const qsizetype fromLine = picture.bytesPerLine();
    const qsizetype toLine = (qsizetype{width} * bitsPerPixel(format) + 31) / 32 * 4;
    uchar *bits = picture.bits();
    // Row y of the result starts at or before row y of the picture, so a band is read
    // before its rows are overwritten, and the rows below stay untouched.
    constexpr int band = 64;
    for (int top = 0; top < height; top += band) {
        const int rows = std::min(band, height - top);
        const QImage source(static_cast<const uchar *>(bits + top * fromLine), width, rows,
                            fromLine, from);
        const QImage converted = source.convertToFormat(format);
        if (converted.isNull())
            return {};
        for (int y = 0; y < rows; ++y)
            std::memcpy(bits + (top + y) * toLine, converted.constScanLine(y), size_t(toLine));
    }
    const int dotsX = picture.dotsPerMeterX();
    const int dotsY = picture.dotsPerMeterY();
    // The result lives in the picture's buffer and keeps it until it goes.
    QImage result(bits, width, height, toLine, format, releasePicture,
                  new QImage(std::move(picture)));
    result.setDotsPerMeterX(dotsX);
    result.setDotsPerMeterY(dotsY);
    return result;
}

} // namespace qp
