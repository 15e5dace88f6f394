#include "qp/qp_limits.h"
#include "qp/qp_retro.h"
#include "qp/qp_retro_header.h"

#include <array>
#include <vector>

namespace qp {

namespace {

// Where a flag copies two bytes from: units (two bytes) to the left, rows above.
struct Offset
{
    int left;
    int up;
};
constexpr std::array<Offset, 16> kOffsets = {{{0, 0},
                                              {1, 0},
                                              {2, 0},
                                              {4, 0},
                                              {0, 1},
                                              {1, 1},
                                              {0, 2},
                                              {1, 2},
                                              {2, 2},
                                              {0, 4},
                                              {1, 4},
                                              {2, 4},
                                              {0, 8},
                                              {1, 8},
                                              {2, 8},
                                              {0, 16}}};

QImage fail(QString *error, const QString &why)
{
    *error = why;
    return {};
}

} // namespace

QImage decodeMag(QByteArrayView b, QString *error)
{
    using namespace retro;
    if (!b.startsWith("MAKI02  "))
        return fail(error, QStringLiteral("not a MAG picture"));
    // Machine code (4 bytes) and user name (18 bytes), then a comment up to 0x1a.
    const auto start = after(b, 8 + 4 + 18, '\x1a');
    if (!start || *start + 32 > b.size())
        return fail(error, QStringLiteral("the MAG header is cut short"));
    const qsizetype h = *start;
    const quint32 mode = *u8(b, h + 3);
    const quint32 x0 = *le16(b, h + 4);
    const quint32 y0 = *le16(b, h + 6);
    const quint32 x1 = *le16(b, h + 8);
    const quint32 y1 = *le16(b, h + 10);
    const qint64 flagA = h + qint64(*le32(b, h + 12));
    const qint64 flagB = h + qint64(*le32(b, h + 16));
    const qint64 flagBSize = *le32(b, h + 20);
    const qint64 pixels = h + qint64(*le32(b, h + 24));
    const qint64 pixelSize = *le32(b, h + 28);
    if (x1 < x0 || y1 < y0)
        return fail(error, QStringLiteral("the MAG picture has no size"));
    const bool colours256 = (mode & 0x80) != 0;
    const int colours = colours256 ? 256 : 16;
    // A unit is two bytes of pixel data: four pixels of 16 colours or two of 256; a
    // flag byte covers two units, so rows are aligned to eight or four pixels.
    const quint32 align = colours256 ? 3 : 7;
    const quint32 left = x0 & ~align;
    const int pixelsPerUnit = colours256 ? 2 : 4;
    const qint64 alignedWidth = qint64(x1 | align) - left + 1;
    const qint64 width = qint64(x1) - x0 + 1;
    const qint64 height = qint64(y1) - y0 + 1;
    if (alignedWidth * height * 3 > kMaxDecodedBytes)
        return fail(error,
                    QStringLiteral("picture of %1×%2 pixels is larger than the memory limit")
                            .arg(width)
                            .arg(height));
    const qsizetype paletteAt = h + 32;
    if (paletteAt + colours * 3 > b.size())
        return fail(error, QStringLiteral("the MAG palette is cut short"));
    const qint64 units = alignedWidth / pixelsPerUnit;
    const qint64 flagBytes = units / 2;
    const qint64 lineBytes = units * 2;
    if (flagA > b.size() || flagB > b.size() || pixels > b.size())
        return fail(error, QStringLiteral("the MAG data is cut short"));
    const qint64 flagAEnd = flagB > flagA ? flagB : b.size();
    const QByteArrayView a = b.sliced(flagA, flagAEnd - flagA);
    const QByteArrayView bFlags = b.sliced(flagB, std::min<qint64>(flagBSize, b.size() - flagB));
    const QByteArrayView data = b.sliced(pixels, std::min<qint64>(pixelSize, b.size() - pixels));

    // Flag A holds a bit for every flag byte: a file too short for them is refused
    // before any memory is taken for the picture.
    if (a.size() * 8 < flagBytes * height)
        return fail(error, QStringLiteral("the MAG data is cut short"));
    std::vector<uchar> screen(size_t(lineBytes * height));
    std::vector<uchar> flags(size_t(flagBytes), 0);
    qint64 aBit = 0;
    qint64 bAt = 0;
    qint64 dataAt = 0;
    const QString cut = QStringLiteral("the MAG data is cut short");
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 i = 0; i < flagBytes; ++i, ++aBit) {
            if (aBit / 8 >= a.size())
                return fail(error, cut);
            if ((static_cast<uchar>(a[aBit / 8]) >> (7 - aBit % 8)) & 1) {
                if (bAt >= bFlags.size())
                    return fail(error, cut);
                flags[size_t(i)] ^= static_cast<uchar>(bFlags[bAt++]);
            }
        }
        for (qint64 unit = 0; unit < units; ++unit) {
            const uchar flag = flags[size_t(unit / 2)];
            const int code = unit % 2 == 0 ? flag >> 4 : flag & 15;
            const qint64 at = y * lineBytes + unit * 2;
            if (code == 0) {
                if (dataAt + 2 > data.size())
                    return fail(error, cut);
                screen[size_t(at)] = static_cast<uchar>(data[dataAt]);
                screen[size_t(at + 1)] = static_cast<uchar>(data[dataAt + 1]);
                dataAt += 2;
                continue;
            }
            const qint64 from
                    = at - kOffsets[size_t(code)].left * 2 - kOffsets[size_t(code)].up * lineBytes;
            if (from < 0)
                return fail(error, QStringLiteral("the MAG data copies from outside the picture"));
            screen[size_t(at)] = screen[size_t(from)];
            screen[size_t(at + 1)] = screen[size_t(from + 1)];
        }
    }

    QImage picture(int(width), int(height), QImage::Format_Indexed8);
    if (picture.isNull())
        return fail(error, QStringLiteral("out of memory"));
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i) {
        const qsizetype p = paletteAt + i * 3; // green, red, blue
        table.append(qRgb(int(*u8(b, p + 1)), int(*u8(b, p)), int(*u8(b, p + 2))));
    }
    picture.setColorTable(table);
    const qint64 skip = x0 - left;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *line = screen.data() + y * lineBytes;
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const qint64 ax = x + skip;
            out[x] = colours256 ? line[ax] : ((line[ax / 2] >> (ax % 2 == 0 ? 4 : 0)) & 15);
        }
    }
    return picture;
}

} // namespace qp
