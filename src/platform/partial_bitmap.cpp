#include "platform/partial_bitmap.h"

#include "platform/desktop/bitmap.h"

#include <QFile>

namespace platform {

namespace {

const QByteArray kMagic = QByteArrayLiteral("KALEIDON-PARTIAL\n");
// A path is never longer: a longer trailer is no trailer of ours.
constexpr qint64 kMaxTrailer = qint64{64} * 1024;

// The size after the turn's letter, " WIDTHxHEIGHT": an empty (invalid) size when there
// is none, nullopt when it is malformed.
std::optional<QSize> parseSize(QByteArrayView text)
{
    if (text.isEmpty())
        return QSize();
    const qsizetype x = text.indexOf('x');
    if (!text.startsWith(' ') || x < 0)
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const int width = text.sliced(1, x - 1).toInt(&wide);
    const int height = text.sliced(x + 1).toInt(&high);
    if (!wide || !high || width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

} // namespace

QByteArray partialBitmapTrailer(const PartialSource &source)
{
    QByteArray line = source.rotation.toUtf8();
    if (source.size.isValid())
        line += ' ' + QByteArray::number(source.size.width()) + 'x'
                + QByteArray::number(source.size.height());
    return kMagic + line + '\n' + source.picture.toUtf8();
}

std::optional<PartialSource> readPartialSource(const QString &bitmapPath)
{
    const std::optional<BmpHeader> header = readBmpHeader(bitmapPath);
    if (!header || header->compression != 0 || header->bitCount != 24)
        return std::nullopt;
    const qint64 stride = (qint64{header->width} * 3 + 3) / 4 * 4;
    const qint64 end = header->dataOffset + stride * header->height;
    QFile file(bitmapPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= end || file.size() - end > kMaxTrailer
        || !file.seek(end))
        return std::nullopt;
    const QByteArray trailer = file.readAll();
    if (!trailer.startsWith(kMagic))
        return std::nullopt;
    const qsizetype newline = trailer.indexOf('\n', kMagic.size());
    if (newline < 0)
        return std::nullopt;
    // The turn's letter, then the size (older trailers have none).
    const QByteArrayView line
            = QByteArrayView(trailer).sliced(kMagic.size(), newline - kMagic.size());
    if (line.isEmpty())
        return std::nullopt;
    const std::optional<QSize> size = parseSize(line.sliced(1));
    PartialSource source;
    source.rotation = QString::fromUtf8(line.first(1));
    source.picture = QString::fromUtf8(trailer.mid(newline + 1));
    if (!size || source.picture.isEmpty())
        return std::nullopt;
    source.size = *size;
    return source;
}

} // namespace platform
