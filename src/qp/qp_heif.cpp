#include "qp/qp_limits.h"
#include "qp/qp_modern.h"

#include <QFile>
#include <QFileInfo>
#include <libheif/heif.h>
#include <memory>

namespace qp {

namespace {

struct ContextFree
{
    void operator()(heif_context *c) const { heif_context_free(c); }
};
struct HandleFree
{
    void operator()(heif_image_handle *h) const { heif_image_handle_release(h); }
};

QImage fail(QString *error, const QString &path, const QString &why)
{
    *error = QStringLiteral("%1: %2").arg(path, why);
    return {};
}

QString reason(const heif_error &e)
{
    return QStringLiteral("cannot decode the picture (%1)").arg(QString::fromUtf8(e.message));
}

void releaseImage(void *image)
{
    heif_image_release(static_cast<heif_image *>(image));
}

} // namespace

bool isHeif(QByteArrayView start)
{
    if (start.size() < 12)
        return false;
    return heif_check_filetype(reinterpret_cast<const uint8_t *>(start.data()),
                               int(std::min<qsizetype>(start.size(), 64)))
            == heif_filetype_yes_supported;
}

QImage decodeHeif(const QString &path, QString *error)
{
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return fail(error, path, QStringLiteral("out of memory"));
    heif_error e = heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(),
                                               nullptr);
    if (e.code != heif_error_Ok)
        return fail(error, path, reason(e));
    heif_image_handle *raw = nullptr;
    e = heif_context_get_primary_image_handle(context.get(), &raw);
    const std::unique_ptr<heif_image_handle, HandleFree> handle(raw);
    if (e.code != heif_error_Ok)
        return fail(error, path, reason(e));
    // The size after the file's own turns and mirrors, which decoding applies.
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0)
        return fail(error, path, QStringLiteral("the picture has no size"));
    if (const QString why
        = sizeProblem(width, height, kHeifPeakBytesPerPixel, QFileInfo(path).size());
        !why.isEmpty())
        return fail(error, path, why);
    heif_image *image = nullptr;
    e = heif_decode_image(handle.get(), &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                          nullptr);
    if (e.code != heif_error_Ok)
        return fail(error, path, reason(e));
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!pixels || heif_image_get_width(image, heif_channel_interleaved) != width
        || heif_image_get_height(image, heif_channel_interleaved) != height) {
        heif_image_release(image);
        return fail(error, path, QStringLiteral("cannot decode the picture"));
    }
    // The library's own buffer, shared without a copy; released with the picture.
    return QImage(pixels, width, height, stride, QImage::Format_RGB888, releaseImage, image);
}

} // namespace qp
