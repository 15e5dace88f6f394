#include "platform/partial_bitmap.h"

#include "platform/desktop/bitmap.h"

#include <QFile>

namespace platform {

namespace {

const QByteArray kMagic = QByteArrayLiteral("KALEIDON-PARTIAL\n");
// A path is never longer: a longer trailer is no trailer of ours.
constexpr qint64 kMaxTrailer = qint64{64} * 1024;

} // namespace

QByteArray partialBitmapTrailer(const PartialSource &source)
{
    return kMagic + source.rotation.toUtf8() + '\n' + source.picture.toUtf8();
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
    PartialSource source;
    source.rotation = QString::fromUtf8(trailer.mid(kMagic.size(), newline - kMagic.size()));
    source.picture = QString::fromUtf8(trailer.mid(newline + 1));
    if (source.picture.isEmpty() || source.rotation.size() != 1)
        return std::nullopt;
    return source;
}

} // namespace platform
