#include "qp/qp_limits.h"
#include "qp/qp_memory.h"
#include "qp/qp_modern.h"

#include <QFile>
#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>
#include <memory>

namespace qp {

namespace {

struct DecoderFree
{
    void operator()(JxlDecoder *d) const { JxlDecoderDestroy(d); }
};
struct RunnerFree
{
    void operator()(void *r) const { JxlResizableParallelRunnerDestroy(r); }
};

QImage fail(QString *error, const QString &path, const QString &why)
{
    *error = QStringLiteral("%1: %2").arg(path, why);
    return {};
}

} // namespace

bool isJxl(QByteArrayView start)
{
    const JxlSignature s = JxlSignatureCheck(reinterpret_cast<const uint8_t *>(start.data()),
                                             size_t(start.size()));
    return s == JXL_SIG_CODESTREAM || s == JXL_SIG_CONTAINER;
}

QImage decodeJxl(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, path, file.errorString());
    const QByteArray bytes = file.readAll();
    const std::unique_ptr<JxlDecoder, DecoderFree> decoder(JxlDecoderCreate(nullptr));
    const std::unique_ptr<void, RunnerFree> runner(JxlResizableParallelRunnerCreate(nullptr));
    if (!decoder || !runner
        || JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get())
                != JXL_DEC_SUCCESS
        || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE)
                != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t *>(bytes.constData()),
                              size_t(bytes.size()))
                != JXL_DEC_SUCCESS)
        return fail(error, path, QStringLiteral("cannot decode the picture"));
    JxlDecoderCloseInput(decoder.get());
    const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    QImage picture;
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
        if (status == JXL_DEC_BASIC_INFO) {
            JxlBasicInfo info;
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return fail(error, path, QStringLiteral("cannot decode the picture"));
            // Decoding turns it upright, so orientations 5 to 8 swap the sides.
            const bool swap = info.orientation >= JXL_ORIENT_TRANSPOSE;
            const qint64 width = swap ? info.ysize : info.xsize;
            const qint64 height = swap ? info.xsize : info.ysize;
            if (const QString why = sizeProblem(width, height, kJxlPeakBytesPerPixel, bytes.size());
                !why.isEmpty())
                return fail(error, path, why);
            JxlResizableParallelRunnerSetThreads(
                    runner.get(), JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            picture = largeImage(QSize(int(width), int(height)), QImage::Format_RGB888);
            if (picture.isNull())
                return fail(error, path, QStringLiteral("out of memory"));
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            size_t needed = 0;
            if (picture.isNull()
                || JxlDecoderImageOutBufferSize(decoder.get(), &format, &needed) != JXL_DEC_SUCCESS
                || needed > size_t(picture.sizeInBytes())
                || JxlDecoderSetImageOutBuffer(decoder.get(), &format, picture.bits(),
                                               size_t(picture.sizeInBytes()))
                        != JXL_DEC_SUCCESS)
                return fail(error, path, QStringLiteral("cannot decode the picture"));
        } else if (status == JXL_DEC_FULL_IMAGE || status == JXL_DEC_SUCCESS) {
            if (picture.isNull())
                return fail(error, path, QStringLiteral("cannot decode the picture"));
            return picture;
        } else if (status == JXL_DEC_NEED_MORE_INPUT) {
            return fail(error, path, QStringLiteral("the JPEG XL data is cut short"));
        } else {
            return fail(error, path,
                        QStringLiteral("cannot decode the picture (corrupt JPEG XL data)"));
        }
    }
}

} // namespace qp
