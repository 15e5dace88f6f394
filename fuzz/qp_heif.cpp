// The viewer's Heif path: recognised by its first bytes, then decoded upright.
#include "fuzz_support.h"
#include "qp/qp_limits.h"
#include "qp/qp_modern.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = fuzz::bytes(data, size);
    if (!qp::isHeif(input.first(std::min<qsizetype>(input.size(), 64))))
        return 0;
    const QString path = fuzz::writeScratchFile(QStringLiteral("picture"), input);
    QString error;
    const QImage image = qp::decodeHeif(path, &error);
    if (image.isNull())
        fuzz::check(!error.isEmpty(), "a failed decode without a reason");
    else
        fuzz::check(image.sizeInBytes() <= qp::kMaxDecodedBytes, "a picture over the memory limit");
    return 0;
}
