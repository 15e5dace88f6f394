#include "platform/desktop/bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QVector>
#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr qint64 kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;

uint16_t le16(const QByteArray &b, int at)
{
    return static_cast<uint16_t>(static_cast<uchar>(b[at]) | static_cast<uchar>(b[at + 1]) << 8);
}

uint32_t le32(const QByteArray &b, int at)
{
    return static_cast<uint32_t>(le16(b, at)) | static_cast<uint32_t>(le16(b, at + 2)) << 16;
}

// The full header set, with what the pixel reader needs beyond the public fields.
struct FullHeader
{
    BmpHeader bmp;
    uint32_t colorsUsed = 0;
    uint32_t masks[3] = {0, 0, 0};
};

bool knownInfoHeaderSize(uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

// Bytes of one row: rows are padded to 4 bytes. Width and bit count are at most
// 31 and 16 bits, so the product fits.
qint64 bmpStride(const BmpHeader &h)
{
    return (static_cast<qint64>(h.width) * h.bitCount + 31) / 32 * 4;
}

std::optional<FullHeader> parseHeader(QFile &file)
{
    const QByteArray head = file.read(kFileHeaderSize + 40 + 16);
    if (head.size() < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    FullHeader h;
    h.bmp.dataOffset = le32(head, 10);
    h.bmp.headerSize = le32(head, 14);
    if (h.bmp.headerSize == kCoreHeaderSize) {
        if (head.size() < kFileHeaderSize + kCoreHeaderSize)
            return std::nullopt;
        h.bmp.width = le16(head, 18);
        h.bmp.height = le16(head, 20);
        h.bmp.bitCount = le16(head, 24);
    } else if (knownInfoHeaderSize(h.bmp.headerSize)) {
        if (head.size() < kFileHeaderSize + 40)
            return std::nullopt;
        const auto width = static_cast<int32_t>(le32(head, 18));
        const auto height = static_cast<int32_t>(le32(head, 22));
        if (height == INT32_MIN)
            return std::nullopt;
        h.bmp.width = width;
        h.bmp.height = height < 0 ? -height : height;
        h.bmp.topDown = height < 0;
        h.bmp.bitCount = le16(head, 28);
        h.bmp.compression = le32(head, 30);
        h.colorsUsed = le32(head, 46);
        // BI_BITFIELDS masks follow a 40-byte header and sit inside the longer ones:
        // the same place in the file either way.
        if (h.bmp.compression == BI_BITFIELDS && head.size() >= 54 + 12) {
            for (int i = 0; i < 3; ++i)
                h.masks[i] = le32(head, 54 + 4 * i);
        }
    } else {
        return std::nullopt;
    }
    if (h.bmp.width <= 0 || h.bmp.height <= 0)
        return std::nullopt;
    if (h.bmp.compression == BI_RGB && h.bmp.bitCount == 16) {
        h.masks[0] = 0x7c00;
        h.masks[1] = 0x03e0;
        h.masks[2] = 0x001f;
    }
    return h;
}

// One colour channel of a packed pixel, scaled to 8 bits.
class Channel
{
public:
    explicit Channel(uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? (mask >> shift_) : 0)
    { }
    int operator()(uint32_t pixel) const
    {
        if (max_ == 0)
            return 0;
        return static_cast<int>((static_cast<uint64_t>((pixel & mask_) >> shift_) * 255 + max_ / 2)
                                / max_);
    }

private:
    uint32_t mask_;
    int shift_;
    uint32_t max_;
};

// An uncompressed BMP, read row span by row span straight from the file.
class UncompressedBmp final : public BitmapRows
{
public:
    UncompressedBmp(const FullHeader &h, qint64 stride, QVector<QRgb> palette,
                    std::unique_ptr<QFile> file)
        : BitmapRows(QSize(h.bmp.width, h.bmp.height)), header_(h.bmp), stride_(stride),
          palette_(std::move(palette)), file_(std::move(file)), red_(h.masks[0]),
          green_(h.masks[1]), blue_(h.masks[2])
    { }

    bool readSpan(int y, int x, int count, QRgb *out) override
    {
        if (count <= 0)
            return true;
        const int bpp = header_.bitCount;
        const qint64 row = header_.topDown ? y : header_.height - 1 - y;
        const qint64 firstBit = static_cast<qint64>(x) * bpp;
        const qint64 byteStart = firstBit / 8;
        const qint64 byteEnd = ((static_cast<qint64>(x) + count) * bpp + 7) / 8;
        const qint64 length = byteEnd - byteStart;
        buffer_.resize(length);
        if (!file_->seek(header_.dataOffset + row * stride_ + byteStart)
            || file_->read(buffer_.data(), length) != length)
            return false;
        const auto *b = reinterpret_cast<const uchar *>(buffer_.constData());
        switch (bpp) {
        case 1:
        case 4:
        case 8:
            convertIndexed(b, static_cast<int>(firstBit % 8), count, out);
            break;
        case 16:
            for (int i = 0; i < count; ++i, b += 2)
                out[i] = packed(static_cast<uint32_t>(b[0] | b[1] << 8));
            break;
        case 24:
            for (int i = 0; i < count; ++i, b += 3)
                out[i] = qRgb(b[2], b[1], b[0]);
            break;
        default:
            if (header_.compression == BI_RGB) {
                for (int i = 0; i < count; ++i, b += 4)
                    out[i] = qRgb(b[2], b[1], b[0]);
            } else {
                for (int i = 0; i < count; ++i, b += 4)
                    out[i] = packed(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8
                                    | static_cast<uint32_t>(b[2]) << 16
                                    | static_cast<uint32_t>(b[3]) << 24);
            }
            break;
        }
        return true;
    }

private:
    QRgb packed(uint32_t v) const { return qRgb(red_(v), green_(v), blue_(v)); }

    void convertIndexed(const uchar *b, int bitOffset, int count, QRgb *out) const
    {
        const int bpp = header_.bitCount;
        const int valueMask = (1 << bpp) - 1;
        for (int i = 0; i < count; ++i) {
            const qint64 bit = bitOffset + static_cast<qint64>(i) * bpp;
            const int index = (b[bit / 8] >> (8 - bpp - bit % 8)) & valueMask;
            out[i] = index < palette_.size() ? palette_[index] : qRgb(0, 0, 0);
        }
    }

    BmpHeader header_;
    qint64 stride_;
    QVector<QRgb> palette_;
    std::unique_ptr<QFile> file_;
    Channel red_;
    Channel green_;
    Channel blue_;
    QByteArray buffer_;
};

// Any other picture, decoded once by the image plugins.
class DecodedPicture final : public BitmapRows
{
public:
    explicit DecodedPicture(QImage image) : BitmapRows(image.size()), image_(std::move(image)) { }

    bool readSpan(int y, int x, int count, QRgb *out) override
    {
        const auto *line = reinterpret_cast<const QRgb *>(image_.constScanLine(y));
        std::memcpy(out, line + x, static_cast<size_t>(count) * sizeof(QRgb));
        return true;
    }

private:
    QImage image_;
};

bool fastReadable(const FullHeader &h)
{
    const int bpp = h.bmp.bitCount;
    if (h.bmp.compression == BI_RGB)
        return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    return h.bmp.compression == BI_BITFIELDS && h.bmp.headerSize != 64 && (bpp == 16 || bpp == 32)
            && (h.masks[0] | h.masks[1] | h.masks[2]) != 0;
}

QVector<QRgb> readPalette(QFile &file, const FullHeader &h)
{
    QVector<QRgb> palette;
    const int bpp = h.bmp.bitCount;
    if (bpp > 8)
        return palette;
    const bool core = h.bmp.headerSize == kCoreHeaderSize;
    const uint32_t full = 1u << bpp;
    const uint32_t count
            = (!core && h.colorsUsed != 0 && h.colorsUsed < full) ? h.colorsUsed : full;
    const int entry = core ? 3 : 4;
    if (!file.seek(kFileHeaderSize + h.bmp.headerSize))
        return palette;
    const QByteArray bytes = file.read(static_cast<qint64>(count) * entry);
    for (int i = 0; i + entry <= bytes.size(); i += entry)
        palette.append(qRgb(static_cast<uchar>(bytes[i + 2]), static_cast<uchar>(bytes[i + 1]),
                            static_cast<uchar>(bytes[i])));
    return palette;
}

std::unique_ptr<BitmapRows> decodeWithPlugins(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_unique<DecodedPicture>(image.convertToFormat(QImage::Format_RGB32));
}

} // namespace

bool bmpRowsFit(const BmpHeader &header, qint64 fileSize)
{
    if (header.dataOffset > fileSize)
        return false;
    const qint64 stride = bmpStride(header);
    // Divided, not multiplied: a width and height from a damaged header overflow 64 bits.
    return stride == 0 || header.height <= (fileSize - header.dataOffset) / stride;
}

std::optional<BmpHeader> readBmpHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto h = parseHeader(file);
    if (!h)
        return std::nullopt;
    return h->bmp;
}

std::unique_ptr<BitmapRows> BitmapRows::open(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    // Spans are read straight into our buffer; Qt's own buffer would copy them twice.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    const auto h = parseHeader(*file);
    if (!h || !fastReadable(*h))
        return decodeWithPlugins(path);
    if (h->bmp.dataOffset < kFileHeaderSize + h->bmp.headerSize
        || !bmpRowsFit(h->bmp, file->size()))
        return nullptr;
    const qint64 stride = bmpStride(h->bmp);
    QVector<QRgb> palette = readPalette(*file, *h);
    return std::make_unique<UncompressedBmp>(*h, stride, std::move(palette), std::move(file));
}

} // namespace platform
