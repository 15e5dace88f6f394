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
    qint64 left;
    qint64 up;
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

std::nullopt_t refuse(QString *error, const QString &why)
{
    *error = why;
    return std::nullopt;
}

// What the header says: the picture's place in its aligned rows, the palette, and the
// three streams.
struct Layout
{
    bool colours256 = false;
    qint64 width = 0;
    qint64 height = 0;
    qint64 skip = 0; // pixels of a row's first unit left of the picture
    qint64 units = 0; // units of a row
    qsizetype paletteAt = 0;
    QByteArrayView flagA;
    QByteArrayView flagB;
    QByteArrayView data;

    int colours() const { return colours256 ? 256 : 16; }
    qint64 flagBytes() const { return units / 2; }
    qint64 lineBytes() const { return units * 2; }
};

// The header; nothing, with the reason in *error, for a file refused.
std::optional<Layout> readLayout(QByteArrayView b, QString *error)
{
    using namespace retro;
    if (!b.startsWith("MAKI02  "))
        return refuse(error, QStringLiteral("not a MAG picture"));
    // Machine code (4 bytes) and user name (18 bytes), then a comment up to 0x1a.
    const auto start = after(b, 8 + 4 + 18, '\x1a');
    if (!start || *start + 32 > b.size())
        return refuse(error, QStringLiteral("the MAG header is cut short"));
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
        return refuse(error, QStringLiteral("the MAG picture has no size"));
    Layout layout;
    layout.colours256 = (mode & 0x80) != 0;
    // A unit is two bytes of pixel data: four pixels of 16 colours or two of 256; a
    // flag byte covers two units, so rows are aligned to eight or four pixels.
    const quint32 align = layout.colours256 ? 3 : 7;
    const quint32 left = x0 & ~align;
    const int pixelsPerUnit = layout.colours256 ? 2 : 4;
    const qint64 alignedWidth = qint64(x1 | align) - left + 1;
    layout.width = qint64(x1) - x0 + 1;
    layout.height = qint64(y1) - y0 + 1;
    layout.skip = x0 - left;
    // The file, the rows of units (a byte a pixel or half of one, over the aligned
    // width), and the 8-bit picture.
    if (const QString why
        = sizeProblem(layout.width, layout.height, 1, alignedWidth * layout.height + b.size());
        !why.isEmpty())
        return refuse(error, why);
    layout.paletteAt = h + 32;
    if (layout.paletteAt + qsizetype{layout.colours()} * 3 > b.size())
        return refuse(error, QStringLiteral("the MAG palette is cut short"));
    layout.units = alignedWidth / pixelsPerUnit;
    if (flagA > b.size() || flagB > b.size() || pixels > b.size())
        return refuse(error, QStringLiteral("the MAG data is cut short"));
    const qint64 flagAEnd = flagB > flagA ? flagB : b.size();
    layout.flagA = b.sliced(flagA, flagAEnd - flagA);
    layout.flagB = b.sliced(flagB, std::min<qint64>(flagBSize, b.size() - flagB));
    layout.data = b.sliced(pixels, std::min<qint64>(pixelSize, b.size() - pixels));
    // Flag A holds a bit for every flag byte: a file too short for them is refused
    // before any memory is taken for the picture.
    if (layout.flagA.size() * 8 < layout.flagBytes() * layout.height)
        return refuse(error, QStringLiteral("the MAG data is cut short"));
    return layout;
}

// The rows of units, decoded from the flags and the pixel data.
class Screen
{
public:
    explicit Screen(const Layout &layout)
        : layout_(layout), bytes_(size_t(layout.lineBytes() * layout.height)),
          flags_(size_t(layout.flagBytes()), 0)
    { }

    // Decodes every row; false, with the reason in *error, when the streams are cut short
    // or a copy reads from outside the picture.
    bool decode(QString *error)
    {
        const QString cut = QStringLiteral("the MAG data is cut short");
        for (qint64 y = 0; y < layout_.height; ++y) {
            if (!readFlags())
                return fail(error, cut);
            for (qint64 unit = 0; unit < layout_.units; ++unit) {
                const uchar flag = flags_[size_t(unit / 2)];
                const int code = unit % 2 == 0 ? flag >> 4 : flag & 15;
                const qint64 at = y * layout_.lineBytes() + unit * 2;
                if (code == 0) {
                    if (!readUnit(at))
                        return fail(error, cut);
                } else if (!copyUnit(at, kOffsets[size_t(code)])) {
                    return fail(error,
                                QStringLiteral("the MAG data copies from outside the picture"));
                }
            }
        }
        return true;
    }

    // Row y of units.
    const uchar *row(qint64 y) const { return bytes_.data() + y * layout_.lineBytes(); }

private:
    static bool fail(QString *error, const QString &why)
    {
        *error = why;
        return false;
    }

    // A row's flag bytes: those flag A marks change by the next byte of flag B.
    bool readFlags()
    {
        const QByteArrayView a = layout_.flagA;
        for (qint64 i = 0; i < layout_.flagBytes(); ++i, ++aBit_) {
            if (aBit_ / 8 >= a.size())
                return false;
            if ((static_cast<uchar>(a[aBit_ / 8]) >> (7 - aBit_ % 8)) & 1) {
                if (bAt_ >= layout_.flagB.size())
                    return false;
                flags_[size_t(i)] ^= static_cast<uchar>(layout_.flagB[bAt_++]);
            }
        }
        return true;
    }

    // The unit at `at` from the pixel data.
    bool readUnit(qint64 at)
    {
        if (dataAt_ + 2 > layout_.data.size())
            return false;
        bytes_[size_t(at)] = static_cast<uchar>(layout_.data[dataAt_]);
        bytes_[size_t(at + 1)] = static_cast<uchar>(layout_.data[dataAt_ + 1]);
        dataAt_ += 2;
        return true;
    }

    // The unit at `at` as a copy of an earlier one.
    bool copyUnit(qint64 at, Offset offset)
    {
        const qint64 from = at - offset.left * 2 - offset.up * layout_.lineBytes();
        if (from < 0)
            return false;
        bytes_[size_t(at)] = bytes_[size_t(from)];
        bytes_[size_t(at + 1)] = bytes_[size_t(from + 1)];
        return true;
    }

    const Layout &layout_;
    std::vector<uchar> bytes_;
    std::vector<uchar> flags_;
    qint64 aBit_ = 0;
    qint64 bAt_ = 0;
    qint64 dataAt_ = 0;
};

} // namespace

QImage decodeMag(QByteArrayView b, QString *error)
{
    const auto layout = readLayout(b, error);
    if (!layout)
        return {};
    Screen screen(*layout);
    if (!screen.decode(error))
        return {};
    QImage picture(int(layout->width), int(layout->height), QImage::Format_Indexed8);
    if (picture.isNull()) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    QList<QRgb> table;
    for (int i = 0; i < layout->colours(); ++i) {
        const qsizetype p = layout->paletteAt + qsizetype{i} * 3; // green, red, blue
        table.append(
                qRgb(int(*retro::u8(b, p + 1)), int(*retro::u8(b, p)), int(*retro::u8(b, p + 2))));
    }
    picture.setColorTable(table);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *line = screen.row(y);
        uchar *out = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const qint64 ax = x + layout->skip;
            out[x] = layout->colours256 ? line[ax] : ((line[ax / 2] >> (ax % 2 == 0 ? 4 : 0)) & 15);
        }
    }
    return picture;
}

} // namespace qp
