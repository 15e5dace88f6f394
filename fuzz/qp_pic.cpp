// The viewer's own decoder of Pic pictures, called with any bytes.
#include "fuzz_support.h"
#include "qp/qp_limits.h"
#include "qp/qp_retro.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = fuzz::bytes(data, size);
    QString error;
    const QImage image = qp::decodePic(input, &error);
    if (image.isNull()) {
        fuzz::check(!error.isEmpty(), "a refused picture without a reason");
        return 0;
    }
    fuzz::check(image.sizeInBytes() <= qp::kMaxDecodedBytes, "a picture over the memory limit");
    fuzz::check(qp::retroDecoderFor(input.first(std::min<qsizetype>(input.size(), 64)))
                        == &qp::decodePic,
                "a picture read by a decoder the dispatch does not choose");
    return 0;
}
