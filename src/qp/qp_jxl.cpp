#include "qp/qp_library.h"
#include "qp/qp_limits.h"
#include "qp/qp_memory.h"
#include "qp/qp_modern.h"

#include <QFile>
#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>
#include <memory>

namespace qp {

namespace {

// libjxl's functions and its threads library's, looked up when first needed.
struct Jxl
{
    SharedLibrary decoding{KALEIDON_LIBJXL};
    SharedLibrary threads{KALEIDON_LIBJXL_THREADS};
    decltype(&JxlSignatureCheck) SignatureCheck = nullptr;
    decltype(&JxlDecoderCreate) DecoderCreate = nullptr;
    decltype(&JxlDecoderDestroy) DecoderDestroy = nullptr;
    decltype(&JxlDecoderSetParallelRunner) DecoderSetParallelRunner = nullptr;
    decltype(&JxlDecoderSubscribeEvents) DecoderSubscribeEvents = nullptr;
    decltype(&JxlDecoderSetInput) DecoderSetInput = nullptr;
    decltype(&JxlDecoderCloseInput) DecoderCloseInput = nullptr;
    decltype(&JxlDecoderProcessInput) DecoderProcessInput = nullptr;
    decltype(&JxlDecoderGetBasicInfo) DecoderGetBasicInfo = nullptr;
    decltype(&JxlDecoderImageOutBufferSize) DecoderImageOutBufferSize = nullptr;
    decltype(&JxlDecoderSetImageOutBuffer) DecoderSetImageOutBuffer = nullptr;
    decltype(&JxlResizableParallelRunner) ResizableParallelRunner = nullptr;
    decltype(&JxlResizableParallelRunnerCreate) ResizableParallelRunnerCreate = nullptr;
    decltype(&JxlResizableParallelRunnerDestroy) ResizableParallelRunnerDestroy = nullptr;
    decltype(&JxlResizableParallelRunnerSetThreads) ResizableParallelRunnerSetThreads = nullptr;
    decltype(&JxlResizableParallelRunnerSuggestThreads) ResizableParallelRunnerSuggestThreads
            = nullptr;
    bool loaded = decoding.resolve("JxlSignatureCheck", SignatureCheck)
            && decoding.resolve("JxlDecoderCreate", DecoderCreate)
            && decoding.resolve("JxlDecoderDestroy", DecoderDestroy)
            && decoding.resolve("JxlDecoderSetParallelRunner", DecoderSetParallelRunner)
            && decoding.resolve("JxlDecoderSubscribeEvents", DecoderSubscribeEvents)
            && decoding.resolve("JxlDecoderSetInput", DecoderSetInput)
            && decoding.resolve("JxlDecoderCloseInput", DecoderCloseInput)
            && decoding.resolve("JxlDecoderProcessInput", DecoderProcessInput)
            && decoding.resolve("JxlDecoderGetBasicInfo", DecoderGetBasicInfo)
            && decoding.resolve("JxlDecoderImageOutBufferSize", DecoderImageOutBufferSize)
            && decoding.resolve("JxlDecoderSetImageOutBuffer", DecoderSetImageOutBuffer)
            && threads.resolve("JxlResizableParallelRunner", ResizableParallelRunner)
            && threads.resolve("JxlResizableParallelRunnerCreate", ResizableParallelRunnerCreate)
            && threads.resolve("JxlResizableParallelRunnerDestroy", ResizableParallelRunnerDestroy)
            && threads.resolve("JxlResizableParallelRunnerSetThreads",
                               ResizableParallelRunnerSetThreads)
            && threads.resolve("JxlResizableParallelRunnerSuggestThreads",
                               ResizableParallelRunnerSuggestThreads);

    QString problem() const
    {
        return decoding.problem().isEmpty() ? threads.problem() : decoding.problem();
    }
};

// The libraries, loaded on first use and kept (their functions never change).
const Jxl &jxl()
{
    static const Jxl libraries;
    return libraries;
}

struct DecoderFree
{
    void operator()(JxlDecoder *d) const { jxl().DecoderDestroy(d); }
};
struct RunnerFree
{
    void operator()(void *r) const { jxl().ResizableParallelRunnerDestroy(r); }
};

// The codestream's two bytes, or the container's first box.
bool startsLikeJxl(QByteArrayView start)
{
    return start.startsWith(QByteArrayView("\xff\x0a", 2))
            || start.startsWith(QByteArrayView("\0\0\0\x0cJXL \r\n\x87\x0a", 12));
}

QImage fail(QString *error, const QString &path, const QString &why)
{
    *error = QStringLiteral("%1: %2").arg(path, why);
    return {};
}

} // namespace

bool isJxl(QByteArrayView start)
{
    // The libraries are loaded only for a file that may be one of theirs.
    if (!startsLikeJxl(start))
        return false;
    // Without them decodeJxl says why.
    if (!jxl().loaded)
        return true;
    const JxlSignature s = jxl().SignatureCheck(reinterpret_cast<const uint8_t *>(start.data()),
                                                size_t(start.size()));
    return s == JXL_SIG_CODESTREAM || s == JXL_SIG_CONTAINER;
}

QImage decodeJxl(const QString &path, QString *error)
{
    const Jxl &api = jxl();
    if (!api.loaded)
        return fail(error, path, api.problem());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, path, file.errorString());
    const QByteArray bytes = file.readAll();
    const std::unique_ptr<JxlDecoder, DecoderFree> decoder(api.DecoderCreate(nullptr));
    const std::unique_ptr<void, RunnerFree> runner(api.ResizableParallelRunnerCreate(nullptr));
    if (!decoder || !runner
        || api.DecoderSetParallelRunner(decoder.get(), api.ResizableParallelRunner, runner.get())
                != JXL_DEC_SUCCESS
        || api.DecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE)
                != JXL_DEC_SUCCESS
        || api.DecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t *>(bytes.constData()),
                               size_t(bytes.size()))
                != JXL_DEC_SUCCESS)
        return fail(error, path, QStringLiteral("cannot decode the picture"));
    api.DecoderCloseInput(decoder.get());
    const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    QImage picture;
    for (;;) {
        const JxlDecoderStatus status = api.DecoderProcessInput(decoder.get());
        if (status == JXL_DEC_BASIC_INFO) {
            JxlBasicInfo info;
            if (api.DecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return fail(error, path, QStringLiteral("cannot decode the picture"));
            // Decoding turns it upright, so orientations 5 to 8 swap the sides.
            const bool swap = info.orientation >= JXL_ORIENT_TRANSPOSE;
            const qint64 width = swap ? info.ysize : info.xsize;
            const qint64 height = swap ? info.xsize : info.ysize;
            if (const QString why = sizeProblem(width, height, kJxlPeakBytesPerPixel, bytes.size());
                !why.isEmpty())
                return fail(error, path, why);
            api.ResizableParallelRunnerSetThreads(
                    runner.get(),
                    api.ResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            picture = largeImage(QSize(int(width), int(height)), QImage::Format_RGB888);
            if (picture.isNull())
                return fail(error, path, QStringLiteral("out of memory"));
        } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
            size_t needed = 0;
            if (picture.isNull()
                || api.DecoderImageOutBufferSize(decoder.get(), &format, &needed) != JXL_DEC_SUCCESS
                || needed > size_t(picture.sizeInBytes())
                || api.DecoderSetImageOutBuffer(decoder.get(), &format, picture.bits(),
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
