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
    if (heif_context_get_encoder_for_format(
                context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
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

namespace {

void put16le(QByteArray &b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void put32le(QByteArray &b, int v)
{
    put16le(b, v & 0xffff);
    put16le(b, (v >> 16) & 0xffff);
}
void put16be(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xff));
    b.append(char(v & 0xff));
}

QImage fromIndexes(int width, const QList<int> &indexes, const QList<QRgb> &palette)
{
    QImage picture(width, int(indexes.size()) / width, QImage::Format_RGB32);
    for (int i = 0; i < indexes.size(); ++i)
        picture.setPixel(i % width, i / width, palette[indexes[i]]);
    return picture;
}

// The MAG layout: signature, machine, user name, comment, then the header whose
// offsets count from its own start, the palette (green, red, blue) and the three
// streams.
QByteArray magFile(int mode, int x0, int y0, int x1, int y1, const QList<QRgb> &palette,
                   const QByteArray &flagA, const QByteArray &flagB, const QByteArray &pixels)
{
    QByteArray b("MAKI02  PC98");
    b.append(QByteArray("tester").leftJustified(18, ' '));
    b.append("made by hand\x1a");
    QByteArray h(4, '\0');
    h[3] = char(mode);
    put16le(h, x0);
    put16le(h, y0);
    put16le(h, x1);
    put16le(h, y1);
    const int a = 32 + int(palette.size()) * 3;
    put32le(h, a);
    put32le(h, a + int(flagA.size()));
    put32le(h, int(flagB.size()));
    put32le(h, a + int(flagA.size() + flagB.size()));
    put32le(h, int(pixels.size()));
    for (const QRgb c : palette) {
        h.append(char(qGreen(c)));
        h.append(char(qRed(c)));
        h.append(char(qBlue(c)));
    }
    return b + h + flagA + flagB + pixels;
}

QList<QRgb> testPalette(int colours)
{
    QList<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.append(qRgb((i * 16) & 0xff, 255 - ((i * 16) & 0xff), (i * 40) & 0xff));
    return palette;
}

} // namespace

HandMade handMadeMag(bool cropped)
{
    const QList<QRgb> palette = testPalette(16);
    // Two units (two bytes, four pixels) a row, one flag byte a row.
    // Row 0: both units new (flags 0x00, unchanged from the start: A bit 0).
    // Row 1: both copied from the row above, code 4 (flags 0x44 = 0x00 ^ B 0x44: A bit 1).
    // Row 2: unit 0 new, unit 1 copied from one unit left, code 1 (flags 0x01 = 0x44 ^
    //        B 0x45: A bit 1).
    const QByteArray flagA = bitBytes("011");
    const QByteArray flagB("\x44\x45", 2);
    const QByteArray pixels("\x12\x34\x56\x78\x9a\xbc", 6);
    const QList<int> all
            = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 9, 10, 11, 12};
    if (!cropped)
        return {magFile(0, 0, 0, 7, 2, palette, flagA, flagB, pixels),
                fromIndexes(8, all, palette)};
    // The same data seen from x 2 to 5: the aligned edges are cut off again.
    QList<int> inner;
    for (int i = 0; i < all.size(); ++i) {
        if (i % 8 >= 2 && i % 8 <= 5)
            inner.append(all[i]);
    }
    return {magFile(0, 2, 0, 5, 2, palette, flagA, flagB, pixels), fromIndexes(4, inner, palette)};
}

HandMade handMadeMag256()
{
    const QList<QRgb> palette = testPalette(256);
    // A unit is two pixels; two units a row. Row 0 new; row 1: unit 0 from above (4),
    // unit 1 from two units back (2), which is row 0's unit 1.
    return {magFile(0x80, 0, 0, 3, 1, palette, bitBytes("01"), QByteArray("\x42", 1),
                    QByteArray("\x0a\x14\x1e\x28", 4)),
            fromIndexes(4, {10, 20, 30, 40, 10, 20, 30, 40}, palette)};
}

HandMade handMadePi()
{
    QByteArray b("Pi");
    b.append("made by hand\x1a");
    b.append("filler");
    b.append('\0');
    b.append(char(0)); // mode: the palette follows
    b.append(char(0)); // aspect n
    b.append(char(0)); // aspect m
    b.append(char(4)); // bits per pixel
    b.append("TEST"); // machine
    put16be(b, 0); // no extension
    put16be(b, 4);
    put16be(b, 2);
    const QList<QRgb> palette = testPalette(16);
    for (const QRgb c : palette) {
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    // Colour ranks after each left colour start as left, left-1, left-2...; a used
    // colour moves to the front of its list.
    b.append(bitBytes("10" // first colour: rank 0 after 0 = 0
                      "11" // second: rank 1 after 0 = 15; the two rows above
                           // the picture are 0 15 0 15...
                      "01 0" // place 1 (row above), one pair: row 0 = 0 15
                      "01" // place 1 again: literal colours
                      "011100" // rank 12 after 15 = 3
                      "10" // rank 0 after 3 = 3: row 0 = 0 15 3 3
                      "1" // two more
                      "011100" // rank 12 after 3 = 7
                      "011000" // rank 8 after 7 = 15: row 1 = 7 15
                      "0" // no more
                      "00 0")); // place 0 (left colours differ: two back), one pair
    return {b, fromIndexes(4, {0, 15, 3, 3, 7, 15, 7, 15}, palette)};
}

HandMade handMadePic()
{
    QByteArray b("PIC");
    b.append("made by hand\x1a");
    b.append('\0');
    b.append(char(0)); // reserved
    b.append(char(0)); // X68000, mode 0
    put16be(b, 15);
    put16be(b, 4);
    put16be(b, 3);
    // Colours are green, red, blue, five bits each: red 0x03e0, green 0x7c00, blue 0x001f.
    b.append(bitBytes("0 0" // a run of 1: a change at pixel 0
                      "0 000001111100000" // a new colour: red (cache slot 0)
                      "0" // no chain
                      "0 1" // a run of 2: pixel 1 red, change at 2
                      "0 111110000000000" // new: green (slot 1)
                      "1 10 01 000" // chain: down to (2,1), down-left to (1,2), end
                      "0 1" // run of 2: pixel 3 green, change at 4 (0,1)
                      "1 0000000" // cached: slot 0, red
                      "1 10 000" // chain: down to (0,2), end
                      "110 000" // run of 7: 5 red, 6 green (chain), 7 green,
                                // 8 red (chain), 9 green (chain), 10 green
                      "0 000000000011111" // change at 11: new colour blue
                      "0")); // no chain
    const QRgb r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), bl = qRgb(0, 0, 255);
    QImage expected(4, 3, QImage::Format_RGB32);
    const QRgb rows[3][4] = {{r, r, g, g}, {r, r, g, g}, {r, g, g, bl}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            expected.setPixel(x, y, rows[y][x]);
    return {b, expected};
}

QByteArray filledPi(int width, int height)
{
    QByteArray b("Pi");
    b.append("made by hand\x1a");
    b.append('\0');
    b.append(char(0x80)); // mode: no palette, the default one
    b.append(char(0)); // aspect n
    b.append(char(0)); // aspect m
    b.append(char(4)); // bits per pixel
    b.append("TEST"); // machine
    put16be(b, 0); // no extension
    put16be(b, width);
    put16be(b, height);
    // The two colours of the rows above, then place 0 (two back) for 2^28 pixel pairs,
    // which covers the whole picture: 28 1 bits, a 0, 28 bits of zero.
    QByteArray bits = "10 10 00 ";
    bits += QByteArray(28, '1') + "0" + QByteArray(28, '0');
    b.append(bitBytes(bits.constData()));
    return b;
}

QByteArray filledMag(int width, int height)
{
    const QList<QRgb> palette = testPalette(256);
    // 256 colours: a unit is two pixels, a flag byte two units, rows aligned to four.
    const int flagBytes = (width + 3) / 4;
    // Row 0: unit 0 new, every other unit one unit left (flags 0x01, then 0x11); row 1
    // on: unit 0 from above (flag byte 0 changes to 0x41). The rest never changes.
    QByteArray flagA((qsizetype{flagBytes} * height + 7) / 8, '\0');
    for (int i = 0; i < flagBytes; ++i)
        flagA[i / 8] = char(uchar(flagA[i / 8]) | (0x80 >> (i % 8)));
    if (height > 1)
        flagA[flagBytes / 8] = char(uchar(flagA[flagBytes / 8]) | (0x80 >> (flagBytes % 8)));
    QByteArray flagB(flagBytes, '\x11');
    flagB[0] = '\x01';
    flagB.append('\x40');
    return magFile(0x80, 0, 0, width - 1, height - 1, palette, flagA, flagB,
                   QByteArray("\x05\x06", 2));
}

QByteArray filledPic(int width, int height)
{
    QByteArray b("PIC");
    b.append("made by hand, filled\x1a");
    b.append('\0');
    b.append(char(0)); // reserved
    b.append(char(0)); // X68000, mode 0
    put16be(b, 15);
    put16be(b, width);
    put16be(b, height);
    // One run of 2^28 - 1 + 0 pixels, more than the picture holds: 27 1 bits, a 0, 28
    // bits of zero.
    const QByteArray bits = QByteArray(27, '1') + "0" + QByteArray(28, '0');
    b.append(bitBytes(bits.constData()));
    return b;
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
