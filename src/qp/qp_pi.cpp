#include "qp/qp_bits.h"
#include "qp/qp_limits.h"
#include "qp/qp_retro.h"
#include "qp/qp_retro_header.h"

#include <vector>

namespace qp {

namespace {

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
    explicit ColourRanks(int colours) : colours_(colours), ranks_(size_t(colours) * size_t(colours))
    {
        uchar *rank = ranks_.data();
        for (int left = 0; left < colours; ++left)
            for (int r = 0; r < colours; ++r)
                *rank++ = uchar((left - r) & (colours - 1));
    }
    // The colour of this rank after `left`; it moves to the front.
    uchar take(int left, int rank)
    {
        uchar *list = ranks_.data() + qsizetype{left} * colours_;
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

std::nullopt_t refuse(QString *error, const QString &why)
{
    *error = why;
    return std::nullopt;
}

struct Header
{
    qint64 width = 0;
    qint64 height = 0;
    int colours = 0;
    QList<QRgb> table;
    qsizetype codesAt = 0; // where the pixels' codes start
};

// The header and the palette; nothing, with the reason in *error, for a file refused.
std::optional<Header> readHeader(QByteArrayView b, QString *error)
{
    using namespace retro;
    if (!b.startsWith("Pi"))
        return refuse(error, QStringLiteral("not a Pi picture"));
    const QString cut = QStringLiteral("the Pi data is cut short");
    const auto start = afterComment(b, 2);
    if (!start)
        return refuse(error, cut);
    const qsizetype h = *start;
    // Mode, aspect n and m, bits per pixel, machine (4 bytes), extension size.
    const auto mode = u8(b, h);
    const auto depth = u8(b, h + 3);
    const auto extension = be16(b, h + 8);
    if (!mode || !depth || !extension)
        return refuse(error, cut);
    if (*depth != 4 && *depth != 8)
        return refuse(error,
                      QStringLiteral("Pi pictures of %1 bits per pixel are not read").arg(*depth));
    const qsizetype sizeAt = h + 10 + *extension;
    const auto w = be16(b, sizeAt);
    const auto hgt = be16(b, sizeAt + 2);
    if (!w || !hgt)
        return refuse(error, cut);
    Header header;
    header.width = *w;
    header.height = *hgt;
    if (header.width == 0 || header.height == 0)
        return refuse(error, QStringLiteral("the Pi picture has no size"));
    // The file, the decoded pixels with two rows above them, and the 8-bit picture.
    if (const QString why
        = sizeProblem(header.width, header.height, 2, 2 * header.width + b.size());
        !why.isEmpty())
        return refuse(error, why);
    header.colours = 1 << *depth;
    header.codesAt = sizeAt + 4;
    if (*mode & 0x80) {
        header.table = defaultPalette(header.colours);
        return header;
    }
    if (header.codesAt + qsizetype{header.colours} * 3 > b.size())
        return refuse(error, cut);
    for (int i = 0; i < header.colours; ++i, header.codesAt += 3)
        header.table.append(qRgb(int(*u8(b, header.codesAt)), int(*u8(b, header.codesAt + 1)),
                                 int(*u8(b, header.codesAt + 2))));
    return header;
}

// The picture's pixels, decoded from their codes. Two rows of the first two colours
// stand above the picture, so the copies from above have something to copy at the top.
class Screen
{
public:
    Screen(QByteArrayView codes, const Header &header)
        : bits_(codes), ranks_(header.colours), ones_(header.colours == 16 ? 1 : 5),
          width_(header.width), pixels_(size_t(header.width * (header.height + 2))),
          end_(qint64(pixels_.size()))
    { }

    // Decodes every pixel; false, with the reason in *error, when the codes are cut
    // short or corrupt.
    bool decode(QString *error)
    {
        const QString cut = QStringLiteral("the Pi data is cut short");
        const uchar first = colour(0);
        const uchar second = colour(first);
        for (qint64 i = 0; i < 2 * width_; ++i)
            pixels_[size_t(i)] = i % 2 == 0 ? first : second;
        at_ = 2 * width_;
        int previous = -1;
        while (at_ < end_) {
            int place = int(bits_.bits(2));
            if (place == 3)
                place += bits_.bit();
            if (bits_.overrun())
                return fail(error, cut);
            if (place == previous) {
                // The same place twice means literal colours.
                literals();
                previous = -1;
            } else {
                const auto length = readLength(bits_);
                if (!length)
                    return fail(error, QStringLiteral("the Pi data is corrupt"));
                if (!copy(place, *length))
                    return fail(error,
                                QStringLiteral("the Pi data copies from outside the picture"));
                previous = place;
            }
            if (bits_.overrun())
                return fail(error, cut);
        }
        return true;
    }

    // Row y of the picture.
    const uchar *row(qint64 y) const { return pixels_.data() + (y + 2) * width_; }

private:
    static bool fail(QString *error, const QString &why)
    {
        *error = why;
        return false;
    }

    uchar colour(int left) { return ranks_.take(left, readRank(bits_, ones_)); }

    // Literal colours, two at a time while a 1 follows.
    void literals()
    {
        do {
            for (int i = 0; i < 2 && at_ < end_; ++i, ++at_)
                pixels_[size_t(at_)] = colour(pixels_[size_t(at_ - 1)]);
        } while (at_ < end_ && bits_.bit());
    }

    // How far back a copy from this place reads.
    qint64 offset(int place) const
    {
        switch (place) {
        case 0:
            return pixels_[size_t(at_ - 1)] == pixels_[size_t(at_ - 2)] ? 4 : 2;
        case 1:
            return width_;
        case 2:
            return 2 * width_;
        case 3:
            return width_ - 1;
        default:
            return width_ + 1;
        }
    }

    // Copies `length` pixel pairs from this place; false when it reads before the start.
    bool copy(int place, qint64 length)
    {
        const qint64 back = offset(place);
        if (back <= 0 || at_ - back < 0)
            return false;
        for (qint64 n = std::min(length * 2, end_ - at_); n > 0; --n, ++at_)
            pixels_[size_t(at_)] = pixels_[size_t(at_ - back)];
        return true;
    }

    BitReader bits_;
    ColourRanks ranks_;
    int ones_;
    qint64 width_;
    std::vector<uchar> pixels_;
    qint64 end_;
    qint64 at_ = 0;
};

} // namespace

QImage decodePi(QByteArrayView b, QString *error)
{
    const auto header = readHeader(b, error);
    if (!header)
        return {};
    Screen screen(b.sliced(header->codesAt), *header);
    if (!screen.decode(error))
        return {};
    QImage picture(int(header->width), int(header->height), QImage::Format_Indexed8);
    if (picture.isNull()) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    picture.setColorTable(header->table);
    for (int y = 0; y < picture.height(); ++y)
        std::copy_n(screen.row(y), header->width, picture.scanLine(y));
    return picture;
}

} // namespace qp
