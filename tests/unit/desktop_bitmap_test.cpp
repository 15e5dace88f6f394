/*
 * Checks that BitmapRows decodes bitmaps pixel for pixel. pictureFor makes a picture whose colours
 * the chosen layout can hold, and buildBmp writes that picture as raw BMP bytes in the layout.
 * expectSame then reopens the file and reads each row in two out-of-order spans, comparing every
 * pixel with the picture. Further tests feed it files that Qt itself saves, a PNG, and damaged
 * headers that open must refuse.
 */
#include "platform/desktop/bitmap.h"
#include "support/test_environment.h"

#include <QImage>
#include <QtEndian>
#include <bit>
#include <vector>

namespace {

using platform::BitmapRows;

// How a hand-made BMP is laid out.
struct Layout
{
    // Name shown by SCOPED_TRACE when a layout fails.
    const char *what;
    int bitCount;
    // True writes the 12-byte core header, with 16-bit sizes and 3-byte palette entries, instead
    // of the 40-byte info header.
    bool core = false;
    // Only the info header can express top-down order, as a negative height; the core branch
    // ignores this flag.
    bool topDown = false;
    // 3 selects bit fields, with masks after the header deciding where each channel sits; any
    // other value writes 16-bit pixels as 555 and 32-bit pixels as raw QRgb.
    uint32_t compression = 0;
    // Red, green and blue masks, each a contiguous run of bits; read only when compression is 3.
    uint32_t masks[3] = {0, 0, 0};
    // Palette size for indexed layouts; 0 means the full 2^bitCount entries.
    int colorsUsed = 0;
};

// Scales each 0..255 channel to the width of its mask with rounding and shifts it into place. For
// mask 0xf800 the shift is 11 and max is 31, so red 200 becomes (200*31+127)/255 = 24, stored as
// 24 << 11.
uint32_t pack(QRgb c, const uint32_t masks[3])
{
    const int values[3] = {qRed(c), qGreen(c), qBlue(c)};
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        // Masks must be non-zero for this shift and the max below to mean anything.
        const int shift = std::countr_zero(masks[i]);
        const uint32_t max = masks[i] >> shift;
        v |= ((static_cast<uint32_t>(values[i]) * max + 127) / 255) << shift;
    }
    return v;
}

// Writes image as a BMP of the given layout; indexed layouts take image's colour table.
QByteArray buildBmp(const QImage &image, const Layout &l)
{
    const int headerSize = l.core ? 12 : 40;
    const bool maskTail = l.compression == 3;
    const QList<QRgb> table = image.colorTable();
    // Indexed layouts (8 bits or fewer) carry colorsUsed palette entries, or 2^bitCount when that
    // is 0; 4 bits gives 16 entries.
    const int entries = l.bitCount <= 8 ? (l.colorsUsed ? l.colorsUsed : 1 << l.bitCount) : 0;
    const int entrySize = l.core ? 3 : 4;
    // Pixel data follows the 14-byte file header, the header, 12 bytes of masks for bit fields,
    // and the palette. An 8-bit info layout gives 14 + 40 + 256*4 = 1078.
    const int offset = 14 + headerSize + (maskTail ? 12 : 0) + entries * entrySize;
    // Rows are padded to a multiple of 4 bytes: width 13 at 24 bits is 312 bits, rounded up to
    // 320, so 40 bytes.
    const int stride = (image.width() * l.bitCount + 31) / 32 * 4;
    // Zero-filled, so row padding, reserved fields, image size, resolutions and each palette
    // entry's fourth byte stay 0 without being written.
    QByteArray b(offset + stride * image.height(), '\0');
    auto *p = reinterpret_cast<uchar *>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(b.size()), p + 2);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(offset), p + 10);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(headerSize), p + 14);
    // Core fields are 16-bit, so this layout holds sizes only up to 65535 and has no height sign,
    // compression or palette count.
    if (l.core) {
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(image.width()), p + 18);
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(image.height()), p + 20);
        qToLittleEndian<uint16_t>(1, p + 22);
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(l.bitCount), p + 24);
    } else {
        qToLittleEndian<int32_t>(image.width(), p + 18);
        qToLittleEndian<int32_t>(l.topDown ? -image.height() : image.height(), p + 22);
        qToLittleEndian<uint16_t>(1, p + 26);
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(l.bitCount), p + 28);
        qToLittleEndian<uint32_t>(l.compression, p + 30);
        // Offset 46 is the colours-used count; bytes 34 to 45 (image size and resolutions) stay
        // zero.
        qToLittleEndian<uint32_t>(static_cast<uint32_t>(l.colorsUsed), p + 46);
        // Masks sit right after the 40-byte info header, at 14 + 40 = 54.
        for (int i = 0; maskTail && i < 3; ++i)
            qToLittleEndian<uint32_t>(l.masks[i], p + 54 + 4 * i);
    }
    uchar *entry = p + 14 + headerSize + (maskTail ? 12 : 0);
    // Entries are stored blue, green, red; copying stops at the image's table size, so any further
    // slots stay black.
    for (int i = 0; i < entries && i < table.size(); ++i, entry += entrySize) {
        entry[0] = static_cast<uchar>(qBlue(table[i]));
        entry[1] = static_cast<uchar>(qGreen(table[i]));
        entry[2] = static_cast<uchar>(qRed(table[i]));
    }
    // 16-bit pixels without bit fields use 5-5-5 masks; pictureFor quantises with the same masks,
    // so the expected colours match.
    const uint32_t rgb555[3] = {0x7c00, 0x03e0, 0x001f};
    const uint32_t *masks = l.compression == 3 ? l.masks : rgb555;
    for (int y = 0; y < image.height(); ++y) {
        // Without topDown the first stored row is the picture's bottom row, so picture row y goes
        // to stored row height-1-y.
        uchar *row = p + offset + stride * (l.topDown ? y : image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            switch (l.bitCount) {
            case 1:
            case 4:
            case 8: {
                // Indices fill each byte from its high bits: at 4 bits, x=0 shifts by 8-4-0 = 4
                // and x=1 by 8-4-4 = 0, so the two share one byte.
                const int bit = x * l.bitCount;
                row[bit / 8]
                        |= static_cast<uchar>(image.pixelIndex(x, y) << (8 - l.bitCount - bit % 8));
                break;
            }
            case 16:
                qToLittleEndian<uint16_t>(static_cast<uint16_t>(pack(c, masks)), row + 2 * x);
                break;
            case 24:
                row[3 * x] = static_cast<uchar>(qBlue(c));
                row[3 * x + 1] = static_cast<uchar>(qGreen(c));
                row[3 * x + 2] = static_cast<uchar>(qRed(c));
                break;
            default:
                // With compression 0 the QRgb written little-endian gives the bytes blue, green,
                // red, then alpha.
                qToLittleEndian<uint32_t>(l.compression == 3 ? pack(c, masks) : c, row + 4 * x);
                break;
            }
        }
    }
    return b;
}

// A picture whose colours survive the layout's precision exactly.
QImage pictureFor(const Layout &l, int width, int height)
{
    // Indexed layouts get an 8-bit indexed image whose colour table has exactly the palette size,
    // so every index fits the layout's depth.
    if (l.bitCount <= 8) {
        QImage image(width, height, QImage::Format_Indexed8);
        const int colours = l.colorsUsed ? l.colorsUsed : 1 << l.bitCount;
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i)
            table.append(qRgb(i * 37 % 256, i * 91 % 256, 255 - i));
        image.setColorTable(table);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, static_cast<uint>((x + 3 * y) % colours));
        return image;
    }
    const uint32_t rgb555[3] = {0x7c00, 0x03e0, 0x001f};
    const uint32_t *masks = l.compression == 3 ? l.masks : rgb555;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb c = qRgb(x * 13 % 256, y * 29 % 256, (x + y) * 7 % 256);
            // For 16-bit or bit-field layouts the colour is packed through the masks and expanded
            // back with rounding. For a 555 red of 13: packed (13*31+127)/255 = 2, expanded
            // (2*255+15)/31 = 16.
            if (l.bitCount == 16 || l.compression == 3) {
                const uint32_t v = pack(c, masks);
                int channel[3];
                for (int i = 0; i < 3; ++i) {
                    const int shift = std::countr_zero(masks[i]);
                    const uint32_t max = masks[i] >> shift;
                    channel[i]
                            = static_cast<int>((((v & masks[i]) >> shift) * 255 + max / 2) / max);
                }
                c = qRgb(channel[0], channel[1], channel[2]);
            }
            image.setPixel(x, y, c);
        }
    }
    return image;
}

class DesktopBitmapTest : public testing_support::KaleidonTest
{
protected:
    // Reads the picture back span by span, in awkward pieces, and compares every pixel.
    void expectSame(const QString &file, const QImage &expected)
    {
        const auto rows = BitmapRows::open(file);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), expected.size());
        std::vector<QRgb> line(static_cast<size_t>(expected.width()));
        for (int y = 0; y < expected.height(); ++y) {
            // The split moves along the row with y; for width 1 it is always 0, so one of the two
            // reads asks for zero pixels.
            const int split = (y * 7) % expected.width();
            // The right part is read first, so spans within a row are not read in order.
            ASSERT_TRUE(rows->readSpan(y, split, expected.width() - split, line.data() + split));
            ASSERT_TRUE(rows->readSpan(y, 0, split, line.data()));
            // Source pixels may carry any alpha; the reader's output is compared with alpha forced
            // to 0xff.
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(line[static_cast<size_t>(x)], expected.pixel(x, y) | 0xff000000u)
                        << "pixel " << x << "," << y;
        }
    }
};

TEST_F(DesktopBitmapTest, ReadsEveryUncompressedLayout)
{
    const Layout layouts[] = {
            {"24-bit", 24},
            {"24-bit top-down", 24, false, true},
            {"24-bit core header", 24, true},
            {"32-bit", 32},
            {"32-bit bitfields", 32, false, false, 3, {0xff000000, 0x00ff0000, 0x0000ff00}},
            {"16-bit 555", 16},
            {"16-bit 565 bitfields top-down", 16, false, true, 3, {0xf800, 0x07e0, 0x001f}},
            {"8-bit palette", 8},
            {"8-bit short palette", 8, false, false, 0, {0, 0, 0}, 5},
            {"4-bit palette", 4},
            {"4-bit core header", 4, true},
            {"1-bit", 1},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.what);
        // Widths 13 and 33 need row padding at most depths, and 33 pixels at 1 bit spill into a
        // second 4-byte word.
        for (const QSize size : {QSize(1, 1), QSize(13, 7), QSize(33, 5)}) {
            const QImage picture = pictureFor(l, size.width(), size.height());
            // Each case rewrites the same file.
            expectSame(writeFile(QStringLiteral("p.bmp"), buildBmp(picture, l)), picture);
        }
    }
}

TEST_F(DesktopBitmapTest, ReadsWhatQtWrites)
{
    QImage colour(29, 11, QImage::Format_RGB32);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            colour.setPixel(x, y, qRgb(x * 8, y * 20, 99));
    // The indexed and mono conversions change colours, so each image is compared with itself
    // converted back to RGB32.
    const QImage images[] = {colour, colour.convertToFormat(QImage::Format_Indexed8),
                             colour.convertToFormat(QImage::Format_Mono)};
    for (const QImage &image : images) {
        const QString file = path(QStringLiteral("qt.bmp"));
        ASSERT_TRUE(image.save(file, "BMP"));
        expectSame(file, image.convertToFormat(QImage::Format_RGB32));
    }
    // Not a BMP: decoded by the image plugins.
    ASSERT_TRUE(colour.save(path(QStringLiteral("qt.png")), "PNG"));
    expectSame(path(QStringLiteral("qt.png")), colour);
}

TEST_F(DesktopBitmapTest, RefusesBrokenFiles)
{
    const Layout l{"24-bit", 24};
    // A valid 10x10 24-bit file that each case damages in one way.
    const QByteArray good = buildBmp(pictureFor(l, 10, 10), l);
    QByteArray hugeWidth = good;
    // A width of 2^31-1 makes one row need far more bytes than the file holds.
    qToLittleEndian<int32_t>(0x7fffffff, hugeWidth.data() + 18);
    // Rows whose size overflows 64 bits: 2^31 - 1 pixels of 32 bits, as many rows.
    QByteArray hugeRows = good;
    qToLittleEndian<int32_t>(0x7fffffff, hugeRows.data() + 18);
    qToLittleEndian<int32_t>(0x7fffffff, hugeRows.data() + 22);
    qToLittleEndian<uint16_t>(32, hugeRows.data() + 28);
    QByteArray offsetPastEnd = good;
    // Pixel data would start beyond the end of the file.
    qToLittleEndian<uint32_t>(0xfffffff0u, offsetPastEnd.data() + 10);
    QByteArray offsetInHeader = good;
    // Offset 20 points inside the headers, before byte 54 where this file's pixels begin.
    qToLittleEndian<uint32_t>(20, offsetInHeader.data() + 10);
    // Also one byte short of the pixels, a header cut at 20 bytes, only the signature, and an
    // empty file.
    const QByteArray cases[] = {good.left(good.size() - 1),
                                hugeWidth,
                                hugeRows,
                                offsetPastEnd,
                                offsetInHeader,
                                good.left(20),
                                QByteArray("BM"),
                                QByteArray()};
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(BitmapRows::open(writeFile(QStringLiteral("bad.bmp"), bytes)));
    EXPECT_FALSE(BitmapRows::open(path(QStringLiteral("missing.bmp"))));
}

} // namespace
