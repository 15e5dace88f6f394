#include "qp/qp_library.h"
#include "qp/qp_limits.h"
#include "qp/qp_modern.h"

#include <QFile>
#include <QFileInfo>
#include <libheif/heif.h>
#include <memory>

namespace qp {

namespace {

// libheif's functions, looked up when the library is first needed.
struct Heif
{
    SharedLibrary library{KALEIDON_LIBHEIF};
    decltype(&heif_check_filetype) check_filetype = nullptr;
    decltype(&heif_context_alloc) context_alloc = nullptr;
    decltype(&heif_context_free) context_free = nullptr;
    decltype(&heif_context_read_from_file) context_read_from_file = nullptr;
    decltype(&heif_context_get_primary_image_handle) context_get_primary_image_handle = nullptr;
    decltype(&heif_image_handle_get_width) image_handle_get_width = nullptr;
    decltype(&heif_image_handle_get_height) image_handle_get_height = nullptr;
    decltype(&heif_image_handle_release) image_handle_release = nullptr;
    decltype(&heif_decode_image) decode_image = nullptr;
    decltype(&heif_image_get_plane_readonly) image_get_plane_readonly = nullptr;
    decltype(&heif_image_get_width) image_get_width = nullptr;
    decltype(&heif_image_get_height) image_get_height = nullptr;
    decltype(&heif_image_release) image_release = nullptr;
    bool loaded = library.resolve("heif_check_filetype", check_filetype)
            && library.resolve("heif_context_alloc", context_alloc)
            && library.resolve("heif_context_free", context_free)
            && library.resolve("heif_context_read_from_file", context_read_from_file)
            && library.resolve("heif_context_get_primary_image_handle",
                               context_get_primary_image_handle)
            && library.resolve("heif_image_handle_get_width", image_handle_get_width)
            && library.resolve("heif_image_handle_get_height", image_handle_get_height)
            && library.resolve("heif_image_handle_release", image_handle_release)
            && library.resolve("heif_decode_image", decode_image)
            && library.resolve("heif_image_get_plane_readonly", image_get_plane_readonly)
            && library.resolve("heif_image_get_width", image_get_width)
            && library.resolve("heif_image_get_height", image_get_height)
            && library.resolve("heif_image_release", image_release);
};

// The library, loaded on first use and kept (its functions never change).
const Heif &heif()
{
    static const Heif library;
    return library;
}

struct ContextFree
{
    void operator()(heif_context *c) const { heif().context_free(c); }
};
struct HandleFree
{
    void operator()(heif_image_handle *h) const { heif().image_handle_release(h); }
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
    heif().image_release(static_cast<heif_image *>(image));
}

// Whether the bytes start with the box every HEIF file opens with.
bool startsWithFileTypeBox(QByteArrayView start)
{
    return start.size() >= 12 && start.sliced(4, 4) == QByteArrayView("ftyp");
}

} // namespace

bool isHeif(QByteArrayView start)
{
    // The library is loaded only for a file that may be one of its own.
    if (!startsWithFileTypeBox(start))
        return false;
    // Without the library decodeHeif says why.
    if (!heif().loaded)
        return true;
    return heif().check_filetype(reinterpret_cast<const uint8_t *>(start.data()),
                                 int(std::min<qsizetype>(start.size(), 64)))
            == heif_filetype_yes_supported;
}

QImage decodeHeif(const QString &path, QString *error)
{
    const Heif &api = heif();
    if (!api.loaded)
        return fail(error, path, api.library.problem());
    const std::unique_ptr<heif_context, ContextFree> context(api.context_alloc());
    if (!context)
        return fail(error, path, QStringLiteral("out of memory"));
    heif_error e = api.context_read_from_file(context.get(), QFile::encodeName(path).constData(),
                                              nullptr);
    if (e.code != heif_error_Ok)
        return fail(error, path, reason(e));
    heif_image_handle *raw = nullptr;
    e = api.context_get_primary_image_handle(context.get(), &raw);
    const std::unique_ptr<heif_image_handle, HandleFree> handle(raw);
    if (e.code != heif_error_Ok)
        return fail(error, path, reason(e));
    // The size after the file's own turns and mirrors, which decoding applies.
    const int width = api.image_handle_get_width(handle.get());
    const int height = api.image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0)
        return fail(error, path, QStringLiteral("the picture has no size"));
    if (const QString why
        = sizeProblem(width, height, kHeifPeakBytesPerPixel, QFileInfo(path).size());
        !why.isEmpty())
        return fail(error, path, why);
    heif_image *image = nullptr;
    e = api.decode_image(handle.get(), &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                         nullptr);
    if (e.code != heif_error_Ok)
        return fail(error, path, reason(e));
    int stride = 0;
    const uint8_t *pixels = api.image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!pixels || api.image_get_width(image, heif_channel_interleaved) != width
        || api.image_get_height(image, heif_channel_interleaved) != height) {
        api.image_release(image);
        return fail(error, path, QStringLiteral("cannot decode the picture"));
    }
    // The library's own buffer, shared without a copy; released with the picture.
    return QImage(pixels, width, height, stride, QImage::Format_RGB888, releaseImage, image);
}

} // namespace qp
