#include "qp/qp_bits.h"
#include "qp/qp_limits.h"
#include "qp/qp_retro.h"
#include "qp/qp_retro_header.h"

#include <vector>

namespace qp {

namespace {

QImage fail(QString *error, const QString &why)
{
    *error = why;
    return {};
}

// The palette a file without one is shown with: for 16 colours the eight digital
// colours (bit 0 blue, bit 1 red, bit 2 green) dark and bright; for 256, 3-3-2 levels.
QList<QRgb> defaultPalette(int colours)
{
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i) {
        if (colours == 16) {
            const int on = i & 8 ? 255 : 153;
            table.append(qRgb(i & 2 ? on : 0, i & 4 ? on : 0, i & 1 ? on : 0));
        } else {
            table.append(qRgb((i >> 5) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3));
        }
    }
    return table;
}

// For each left neighbour, the colours in the order of their last use after it.
class ColourRanks
{
public:
    explicit ColourRanks(int colours) : colours_(colours), ranks_(size_t(colours * colours))
    {
        for (int left = 0; left < colours; ++left)
            for (int rank = 0; rank < colours; ++rank)
                ranks_[size_t(left * colours + rank)] = uchar((left - rank) & (colours - 1));
    }
    // The colour of this rank after `left`; it moves to the front.
    uchar take(int left, int rank)
    {
        uchar *list = ranks_.data() + left * colours_;
        const uchar colour = list[rank];
        for (int i = rank; i > 0; --i)
            list[i] = list[i - 1];
        list[0] = colour;
        return colour;
    }

private:
    int colours_;
    std::vector<uchar> ranks_;
};

// A rank: 1x is 0-1, 00x is 2-3, then 01, up to `ones` more 1 bits and a 0 (not
// read after the last possible 1), and 2 + that many bits above 4, 8, 16...
int readRank(BitReader &bits, int ones)
{
    if (bits.bit())
        return bits.bit();
    if (!bits.bit())
        return 2 + bits.bit();
    int extra = 0;
    while (extra < ones && bits.bit())
        ++extra;
    return (4 << extra) + int(bits.bits(2 + extra));
}

// A length in pixel pairs: n 1 bits and a 0, then n bits above 2^n (0 alone is 1).
std::optional<qint64> readLength(BitReader &bits)
{
    int n = 0;
    while (bits.bit()) {
        if (++n > 30 || bits.overrun())
            return std::nullopt;
    }
    return n == 0 ? 1 : (qint64(1) << n) + bits.bits(n);
}

} // namespace

QImage decodePi(QByteArrayView b, QString *error)
{
    using namespace retro;
    if (!b.startsWith("Pi"))
        return fail(error, QStringLiteral("not a Pi picture"));
    const QString cut = QStringLiteral("the Pi data is cut short");
    const auto header = afterComment(b, 2);
    if (!header)
        return fail(error, cut);
    const qsizetype h = *header;
    // Mode, aspect n and m, bits per pixel, machine (4 bytes), extension size.
    const auto mode = u8(b, h);
    const auto depth = u8(b, h + 3);
    const auto extension = be16(b, h + 8);
    if (!mode || !depth || !extension)
        return fail(error, cut);
    if (*depth != 4 && *depth != 8)
        return fail(error,
                    QStringLiteral("Pi pictures of %1 bits per pixel are not read").arg(*depth));
    const qsizetype sizeAt = h + 10 + *extension;
    const auto w = be16(b, sizeAt);
    const auto hgt = be16(b, sizeAt + 2);
    if (!w || !hgt)
        return fail(error, cut);
    const qint64 width = *w;
    const qint64 height = *hgt;
    if (width == 0 || height == 0)
        return fail(error, QStringLiteral("the Pi picture has no size"));
    if (width * (height + 2) * 3 > kMaxDecodedBytes)
        return fail(error,
                    QStringLiteral("picture of %1×%2 pixels is larger than the memory limit")
                            .arg(width)
                            .arg(height));
    const int colours = 1 << *depth;
    qsizetype dataAt = sizeAt + 4;
    QList<QRgb> table;
    if (*mode & 0x80) {
        table = defaultPalette(colours);
    } else {
        if (dataAt + colours * 3 > b.size())
            return fail(error, cut);
        for (int i = 0; i < colours; ++i, dataAt += 3)
            table.append(qRgb(*u8(b, dataAt), *u8(b, dataAt + 1), *u8(b, dataAt + 2)));
    }

    BitReader bits(b.sliced(dataAt));
    ColourRanks ranks(colours);
    const int ones = colours == 16 ? 1 : 5;
    const auto colour = [&](int left) {
        return ranks.take(left, readRank(bits, ones));
    };
    // Two rows before the picture, filled with its first two colours, give the copies
    // from above something to copy at the top.
    std::vector<uchar> screen(size_t(width * (height + 2)));
    const qint64 end = qint64(screen.size());
    const uchar first = colour(0);
    const uchar second = colour(first);
    for (qint64 i = 0; i < 2 * width; ++i)
        screen[size_t(i)] = i % 2 == 0 ? first : second;
    qint64 at = 2 * width;
    int previous = -1;
    while (at < end) {
        int place = bits.bits(2);
        if (place == 3)
            place += bits.bit();
        if (bits.overrun())
            return fail(error, cut);
        if (place == previous) {
            // The same place twice means literal colours, two at a time while a 1 follows.
            do {
                for (int i = 0; i < 2 && at < end; ++i, ++at)
                    screen[size_t(at)] = colour(screen[size_t(at - 1)]);
            } while (at < end && bits.bit());
            previous = -1;
        } else {
            const auto length = readLength(bits);
            if (!length)
                return fail(error, QStringLiteral("the Pi data is corrupt"));
            qint64 offset = 0;
            switch (place) {
            case 0:
                offset = screen[size_t(at - 1)] == screen[size_t(at - 2)] ? 4 : 2;
                break;
            case 1:
                offset = width;
                break;
            case 2:
                offset = 2 * width;
                break;
            case 3:
                offset = width - 1;
                break;
            default:
                offset = width + 1;
                break;
            }
            if (offset <= 0 || at - offset < 0)
                return fail(error, QStringLiteral("the Pi data copies from outside the picture"));
            for (qint64 n = std::min(*length * 2, end - at); n > 0; --n, ++at)
                screen[size_t(at)] = screen[size_t(at - offset)];
            previous = place;
        }
        if (bits.overrun())
            return fail(error, cut);
    }

    QImage picture(int(width), int(height), QImage::Format_Indexed8);
    if (picture.isNull())
        return fail(error, QStringLiteral("out of memory"));
    picture.setColorTable(table);
    for (int y = 0; y < picture.height(); ++y)
        std::copy_n(screen.data() + (y + 2) * width, width, picture.scanLine(y));
    return picture;
}

} // namespace qp
