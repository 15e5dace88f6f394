// Pictures read through the toolkit's plugins (BMP, GIF, PNG, TIFF, WebP...): the
// viewer's checks before decoding, the decode, and the orientation the file gives.
#include "qp/qp_qt_reader.h"

#include "fuzz_support.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("picture"), fuzz::bytes(data, size));
    qp::PictureReader reader(path);
    QString error;
    if (!reader.check(&error)) {
        fuzz::check(!error.isEmpty(), "a refused picture without a reason");
        return 0;
    }
    reader.uprightTransform();
    const QImage image = reader.read(&error);
    if (image.isNull())
        fuzz::check(!error.isEmpty(), "a failed decode without a reason");
    return 0;
}
