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

QImage fail(QString *error, const QString &why)
{
    *error = why;
    return {};
}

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

} // namespace

QImage decodePic(QByteArrayView b, QString *error)
{
    using namespace retro;
    if (!b.startsWith("PIC"))
        return fail(error, QStringLiteral("not a PIC picture"));
    const QString cut = QStringLiteral("the PIC data is cut short");
    const auto header = afterComment(b, 3);
    if (!header)
        return fail(error, cut);
    const qsizetype h = *header;
    // A reserved byte, the machine (low four bits) and its mode, colour bits, size.
    const auto machine = u8(b, h + 1);
    const auto depth = be16(b, h + 2);
    const auto w = be16(b, h + 4);
    const auto hgt = be16(b, h + 6);
    if (!machine || !depth || !w || !hgt)
        return fail(error, cut);
    if ((*machine & 15) != 0 || (*depth != 15 && *depth != 16))
        return fail(error,
                    QStringLiteral("PIC pictures of machine %1 with %2-bit colour are not read")
                            .arg(*machine & 15)
                            .arg(*depth));
    const qint64 width = *w;
    const qint64 height = *hgt;
    if (width == 0 || height == 0)
        return fail(error, QStringLiteral("the PIC picture has no size"));
    if (width * height * (4 + 3) > kMaxDecodedBytes)
        return fail(error,
                    QStringLiteral("picture of %1×%2 pixels is larger than the memory limit")
                            .arg(width)
                            .arg(height));

    BitReader bits(b.sliced(h + 8));
    ColourCache cache;
    const auto readColour = [&]() -> quint32 {
        if (bits.bit())
            return cache.hit(int(bits.bits(7)));
        const quint32 colour = bits.bits(int(*depth));
        cache.add(colour);
        return colour;
    };
    // Each pixel's colour; a pixel a chain reaches is marked with the colour it brings.
    const qint64 count = width * height;
    std::vector<quint32> screen(size_t(count), 0);
    const auto chain = [&](qint64 at, quint32 colour) {
        qint64 x = at % width;
        for (qint64 y = at / width + 1;; ++y) {
            switch (bits.bits(2)) {
            case 0:
                if (!bits.bit())
                    return;
                x += bits.bit() ? 2 : -2;
                break;
            case 1:
                --x;
                break;
            case 2:
                break;
            default:
                ++x;
                break;
            }
            if (bits.overrun())
                return;
            if (y < height && x >= 0 && x < width)
                screen[size_t(y * width + x)] = colour | kMarked;
        }
    };
    qint64 at = -1;
    quint32 current = 0;
    while (at + 1 < count) {
        const auto length = readLength(bits);
        if (!length || bits.overrun())
            return fail(error, bits.overrun() ? cut : QStringLiteral("the PIC data is corrupt"));
        for (qint64 n = 1; n < *length && at + 1 < count; ++n) {
            ++at;
            if (screen[size_t(at)] & kMarked)
                current = screen[size_t(at)] & ~kMarked;
            screen[size_t(at)] = current;
        }
        if (++at >= count)
            break;
        current = readColour();
        screen[size_t(at)] = current;
        if (bits.bit())
            chain(at, current);
        if (bits.overrun())
            return fail(error, cut);
    }

    QImage picture(int(width), int(height), QImage::Format_RGB888);
    if (picture.isNull())
        return fail(error, QStringLiteral("out of memory"));
    const int shift = *depth == 16 ? 1 : 0; // the 16th bit is the intensity bit
    const auto level = [](quint32 five) {
        return uchar((five << 3) | (five >> 2));
    };
    for (int y = 0; y < picture.height(); ++y) {
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, out += 3) {
            const quint32 c = (screen[size_t(y * width + x)] & ~kMarked) >> shift;
            // The colour holds green, red, blue from its top bit down.
            out[0] = level((c >> 5) & 31);
            out[1] = level((c >> 10) & 31);
            out[2] = level(c & 31);
        }
    }
    return picture;
}

} // namespace qp
