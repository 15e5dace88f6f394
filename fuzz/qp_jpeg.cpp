// The viewer's JPEG path: the headers first, then the picture as stored.
#include "qp/qp_jpeg.h"

#include "fuzz_support.h"

#include <QImage>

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
    return 0;
}
