#include "qp/qp_bits.h"
#include "qp/qp_limits.h"
#include "qp/qp_retro.h"
#include "qp/qp_retro_header.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace qp {

namespace {

// The last 128 colours, by slot; a hit names its slot, a new colour takes the slot
// used longest ago. Slots are first taken in order 0, 1, 2...
class ColourCache
{
public:
    ColourCache() { std::iota(order_.rbegin(), order_.rend(), 0); }

    quint32 hit(int slot)
    {
        touch(slot);
        return colours_[size_t(slot)];
    }
    void add(quint32 colour)
    {
        const int slot = order_.back();
        colours_[size_t(slot)] = colour;
        touch(slot);
    }

private:
    // Newest first.
    void touch(int slot)
    {
        const auto it = std::find(order_.begin(), order_.end(), slot);
        std::rotate(order_.begin(), it, it + 1);
    }

    std::array<quint32, 128> colours_{};
    std::array<int, 128> order_{};
};

// A run length: n 1 bits and a 0, then n + 1 bits above 2^(n+1) - 1.
std::optional<qint64> readLength(BitReader &bits)
{
    int n = 1;
    while (bits.bit()) {
        if (++n > 30 || bits.overrun())
            return std::nullopt;
    }
    return qint64(bits.bits(n)) + (qint64(1) << n) - 1;
}

constexpr quint32 kMarked = 0x80000000u;

std::nullopt_t refuse(QString *error, const QString &why)
{
    *error = why;
    return std::nullopt;
}

struct Header
{
    int depth = 0; // 15 or 16 bits per colour
    qint64 width = 0;
    qint64 height = 0;
    qsizetype codesAt = 0; // where the pixels' codes start
};

// The header; nothing, with the reason in *error, for a file refused.
std::optional<Header> readHeader(QByteArrayView b, QString *error)
{
    using namespace retro;
    if (!b.startsWith("PIC"))
        return refuse(error, QStringLiteral("not a PIC picture"));
    const auto start = afterComment(b, 3);
    if (!start)
        return refuse(error, QStringLiteral("the PIC data is cut short"));
    const qsizetype h = *start;
    // A reserved byte, the machine (low four bits) and its mode, colour bits, size.
    const auto machine = u8(b, h + 1);
    const auto depth = be16(b, h + 2);
    const auto w = be16(b, h + 4);
    const auto hgt = be16(b, h + 6);
    if (!machine || !depth || !w || !hgt)
        return refuse(error, QStringLiteral("the PIC data is cut short"));
    if ((*machine & 15) != 0 || (*depth != 15 && *depth != 16))
        return refuse(error,
                      QStringLiteral("PIC pictures of machine %1 with %2-bit colour are not read")
                              .arg(*machine & 15)
                              .arg(*depth));
    const Header header{int(*depth), *w, *hgt, h + 8};
    if (header.width == 0 || header.height == 0)
        return refuse(error, QStringLiteral("the PIC picture has no size"));
    // The file, a 32-bit colour a pixel while decoding, and the 24-bit picture.
    if (const QString why = sizeProblem(header.width, header.height, 4 + 3, b.size());
        !why.isEmpty())
        return refuse(error, why);
    return header;
}

// Each pixel's colour, decoded from the codes; a pixel a chain reaches is marked with
// the colour it brings.
class Screen
{
public:
    Screen(QByteArrayView codes, const Header &header)
        : bits_(codes), depth_(header.depth), width_(header.width), height_(header.height),
          pixels_(size_t(header.width * header.height), 0)
    { }

    // Decodes every pixel; false, with the reason in *error, when the codes are cut
    // short or corrupt.
    bool decode(QString *error)
    {
        const QString cut = QStringLiteral("the PIC data is cut short");
        const auto count = qint64(pixels_.size());
        qint64 at = -1;
        quint32 current = 0;
        while (at + 1 < count) {
            const auto length = readLength(bits_);
            if (!length || bits_.overrun())
                return fail(error,
                            bits_.overrun() ? cut : QStringLiteral("the PIC data is corrupt"));
            for (qint64 n = 1; n < *length && at + 1 < count; ++n) {
                ++at;
                if (pixels_[size_t(at)] & kMarked)
                    current = pixels_[size_t(at)] & ~kMarked;
                pixels_[size_t(at)] = current;
            }
            if (++at >= count)
                break;
            current = readColour();
            pixels_[size_t(at)] = current;
            if (bits_.bit())
                chain(at, current);
            if (bits_.overrun())
                return fail(error, cut);
        }
        return true;
    }

    // The colour of pixel (x, y).
    quint32 colour(qint64 x, qint64 y) const { return pixels_[size_t(y * width_ + x)] & ~kMarked; }

private:
    static bool fail(QString *error, const QString &why)
    {
        *error = why;
        return false;
    }

    quint32 readColour()
    {
        if (bits_.bit())
            return cache_.hit(int(bits_.bits(7)));
        const quint32 colour = bits_.bits(depth_);
        cache_.add(colour);
        return colour;
    }

    // Carries a colour change at `at` down the rows below, a step left or right at most
    // (two with a longer code) a row, until a code ends the chain.
    void chain(qint64 at, quint32 colour)
    {
        qint64 x = at % width_;
        for (qint64 y = at / width_ + 1;; ++y) {
            const auto step = chainStep();
            if (!step || bits_.overrun())
                return;
            x += *step;
            if (y < height_ && x >= 0 && x < width_)
                pixels_[size_t(y * width_ + x)] = colour | kMarked;
        }
    }

    // The chain's move to the next row; nothing where it ends.
    std::optional<int> chainStep()
    {
        switch (bits_.bits(2)) {
        case 0:
            if (!bits_.bit())
                return std::nullopt;
            return bits_.bit() ? 2 : -2;
        case 1:
            return -1;
        case 2:
            return 0;
        default:
            return 1;
        }
    }

    BitReader bits_;
    ColourCache cache_;
    int depth_;
    qint64 width_;
    qint64 height_;
    std::vector<quint32> pixels_;
};

} // namespace

QImage decodePic(QByteArrayView b, QString *error)
{
    const auto header = readHeader(b, error);
    if (!header)
        return {};
    Screen screen(b.sliced(header->codesAt), *header);
    if (!screen.decode(error))
        return {};
    QImage picture(int(header->width), int(header->height), QImage::Format_RGB888);
    if (picture.isNull()) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    const int shift = header->depth == 16 ? 1 : 0; // the 16th bit is the intensity bit
    const auto level = [](quint32 five) {
        return uchar((five << 3) | (five >> 2));
    };
    for (int y = 0; y < picture.height(); ++y) {
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, out += 3) {
            const quint32 c = screen.colour(x, y) >> shift;
            // The colour holds green, red, blue from its top bit down.
            out[0] = level((c >> 5) & 31);
            out[1] = level((c >> 10) & 31);
            out[2] = level(c & 31);
        }
    }
    return picture;
}

} // namespace qp
