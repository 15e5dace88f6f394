// The viewer's JPEG path: the headers first, then the picture as stored, at a DCT scale,
// and in a part (rows skipped, columns cropped).
#include "qp/qp_jpeg.h"

#include "fuzz_support.h"

#include <QImage>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path
            = fuzz::writeScratchFile(QStringLiteral("picture.jpg"), fuzz::bytes(data, size));
    qp::JpegHeader header;
    QString error;
    if (!qp::readJpegHeader(path, &header, &error)) {
        fuzz::check(!error.isEmpty(), "a refused JPEG without a reason");
        return 0;
    }
    fuzz::check(header.orientation >= 1 && header.orientation <= 8, "an orientation out of range");
    // Large pictures cost time without reaching new code.
    if (qint64(header.size.width()) * header.size.height() > 4096 * 4096)
        return 0;
    const QImage image = qp::decodeJpeg(path, &error);
    if (image.isNull())
        fuzz::check(!error.isEmpty(), "a failed decode without a reason");
    else
        fuzz::check(image.size() == header.size, "the picture is not the size its header says");
    const int denominator = 1 << (size % 4);
    const QImage scaled = qp::decodeJpeg(path, &error, denominator);
    if (!scaled.isNull())
        fuzz::check(scaled.width() == (header.size.width() + denominator - 1) / denominator
                            && scaled.height()
                                    == (header.size.height() + denominator - 1) / denominator,
                    "a scaled picture of the wrong size");
    const QRect area(header.size.width() / 3, header.size.height() / 3,
                     std::max(1, header.size.width() / 3), std::max(1, header.size.height() / 3));
    QPoint origin;
    const QImage part = qp::decodeJpegArea(path, area, &origin, &error);
    if (!part.isNull())
        fuzz::check(
                QRect(origin, part.size()).contains(area)
                        && QRect(QPoint(0, 0), header.size).contains(QRect(origin, part.size())),
                "a part that does not hold its area or lies outside the picture");
    return 0;
}
