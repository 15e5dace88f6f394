#include "support/qp_formats.h"

#include <QFile>
#include <cstdio>
#include <jxl/encode.h>
#include <libheif/heif.h>
#include <memory>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace testing_support {

namespace {

QByteArray exifOrientationBlock(int orientation)
{
    // "Exif\0\0", a little-endian TIFF header, one directory with the orientation.
    QByteArray b("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    b.append(char(orientation));
    b.append(QByteArray(3, '\0'));
    b.append(QByteArray(4, '\0')); // no next directory
    return b;
}

} // namespace

bool writeJpeg(const QImage &picture, const QString &path, const JpegOptions &options)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = options.grayscale ? 1 : options.cmyk ? 4 : 3;
    info.in_color_space = options.grayscale ? JCS_GRAYSCALE : options.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    info.restart_in_rows = options.restartRows;
    jpeg_start_compress(&info, TRUE);
    if (options.orientation >= 1 && options.orientation <= 8) {
        const QByteArray exif = exifOrientationBlock(options.orientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif.constData()),
                          unsigned(exif.size()));
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<JSAMPLE> row(size_t(picture.width()) * 4);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *in = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
            if (options.grayscale) {
                row[size_t(x)] = JSAMPLE((r * 299 + g * 587 + b * 114) / 1000);
            } else if (options.cmyk) {
                // Inverted: full ink is 0. K carries the darkness, CMY the hue.
                const int k = std::max({r, g, b});
                const auto ink = [k](int c) {
                    return k == 0 ? 0 : c * 255 / k;
                };
                row[size_t(x) * 4] = JSAMPLE(ink(r));
                row[size_t(x) * 4 + 1] = JSAMPLE(ink(g));
                row[size_t(x) * 4 + 2] = JSAMPLE(ink(b));
                row[size_t(x) * 4 + 3] = JSAMPLE(k);
            } else {
                row[size_t(x) * 3] = r;
                row[size_t(x) * 3 + 1] = g;
                row[size_t(x) * 3 + 2] = b;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

bool writeHeif(const QImage &picture, const QString &path, bool av1, int orientation)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(),
                                                                         heif_context_free);
    heif_encoder *encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(),
                                            av1 ? heif_compression_AV1 : heif_compression_HEVC,
                                            &encoder)
                .code
        != heif_error_Ok)
        return false;
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                      &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rgb.width() * 3, plane + y * stride);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = static_cast<heif_orientation>(orientation);
    const heif_error encoded
            = heif_context_encode_image(context.get(), image, encoder, options, nullptr);
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    return encoded.code == heif_error_Ok
            && heif_context_write_to_file(context.get(), QFile::encodeName(path).constData()).code
            == heif_error_Ok;
}

bool writeJxl(const QImage &picture, const QString &path, int orientation)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const std::unique_ptr<JxlEncoder, void (*)(JxlEncoder *)> encoder(JxlEncoderCreate(nullptr),
                                                                      JxlEncoderDestroy);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(rgb.width());
    info.ysize = uint32_t(rgb.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.uses_original_profile = JXL_TRUE;
    info.orientation = static_cast<JxlOrientation>(orientation);
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS)
        return false;
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    JxlEncoderSetColorEncoding(encoder.get(), &colour);
    JxlEncoderFrameSettings *settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    if (JxlEncoderAddImageFrame(settings, &format, rgb.constBits(), size_t(rgb.sizeInBytes()))
        != JXL_ENC_SUCCESS)
        return false;
    JxlEncoderCloseInput(encoder.get());
    QByteArray out(4096, '\0');
    size_t used = 0;
    for (;;) {
        auto *next = reinterpret_cast<uint8_t *>(out.data()) + used;
        size_t left = size_t(out.size()) - used;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &left);
        used = size_t(next - reinterpret_cast<uint8_t *>(out.data()));
        if (status == JXL_ENC_SUCCESS)
            break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            return false;
        out.resize(out.size() * 2);
    }
    out.resize(qsizetype(used));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

QByteArray bitBytes(const char *bits)
{
    QByteArray out;
    int count = 0;
    uchar current = 0;
    for (const char *c = bits; *c; ++c) {
        if (*c != '0' && *c != '1')
            continue;
        current = uchar(current << 1 | (*c == '1'));
        if (++count == 8) {
            out.append(char(current));
            count = 0;
            current = 0;
        }
    }
    if (count > 0)
        out.append(char(current << (8 - count)));
    return out;
}

} // namespace testing_support
