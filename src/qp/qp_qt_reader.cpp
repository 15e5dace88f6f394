#include "qp/qp_qt_reader.h"

#include "qp/qp_limits.h"
#include "qp/qp_stripes.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace qp {

namespace {

// The uncompressed bitmap's pixel data must all be there: the decoder fills missing
// rows silently.
QString bitmapTruncation(QFile &file)
{
    const QByteArray header = file.read(54);
    if (header.size() < 54)
        return QStringLiteral("the bitmap header is cut short");
    const auto u32 = [&](int at) {
        return qFromLittleEndian<quint32>(header.constData() + at);
    };
    const auto i32 = [&](int at) {
        return qFromLittleEndian<qint32>(header.constData() + at);
    };
    const auto u16 = [&](int at) {
        return qFromLittleEndian<quint16>(header.constData() + at);
    };
    const quint32 infoSize = u32(14);
    const quint32 compression = u32(30);
    if (infoSize < 40 || (compression != 0 && compression != 3 && compression != 6))
        return {};
    const qint64 width = std::abs(static_cast<qint64>(i32(18)));
    const qint64 height = std::abs(static_cast<qint64>(i32(22)));
    const qint64 stride = (width * u16(28) + 31) / 32 * 4;
    if (file.size() < static_cast<qint64>(u32(10)) + stride * height)
        return QStringLiteral("the bitmap is cut short");
    return {};
}

// A JPEG ends with its end-of-image marker; the decoder pads a cut-off scan with grey
// and only warns. Entropy-coded data never holds FF D9, so a cut file has none near
// its end. Some cameras append a few bytes after the marker, hence the window.
QString jpegTruncation(QFile &file)
{
    constexpr qint64 window = 1024;
    file.seek(std::max<qint64>(0, file.size() - window));
    if (!file.read(window).contains(QByteArrayLiteral("\xff\xd9")))
        return QStringLiteral("the JPEG data is cut short");
    return {};
}

// A GIF's blocks must reach the trailer; the decoder shows what it got of a cut file.
QString gifTruncation(QFile &file)
{
    const QByteArray bytes = file.readAll();
    const auto byteAt = [&](qsizetype at) {
        return static_cast<uchar>(bytes[at]);
    };
    const auto skipSubBlocks = [&](qsizetype at) {
        while (at < bytes.size() && byteAt(at) != 0)
            at += 1 + byteAt(at);
        return at + 1; // past the terminator
    };
    const auto colourTable = [&](qsizetype flagsAt) {
        return (byteAt(flagsAt) & 0x80) ? qsizetype(3) << ((byteAt(flagsAt) & 7) + 1) : 0;
    };
    constexpr qsizetype screenEnd = 13;
    if (bytes.size() < screenEnd)
        return QStringLiteral("the GIF header is cut short");
    qsizetype at = screenEnd + colourTable(10);
    while (at < bytes.size()) {
        const uchar block = byteAt(at);
        if (block == 0x3b)
            return {};
        if (block == 0x21) {
            at = skipSubBlocks(at + 2);
        } else if (block == 0x2c && at + 10 < bytes.size()) {
            at = skipSubBlocks(at + 10 + colourTable(at + 9) + 1);
        } else {
            break;
        }
    }
    return QStringLiteral("the GIF data is cut short");
}

// The format read() keeps a decoded picture in: one the bitmap writer reads, with no
// more bits than decoding gave where one will do.
QImage::Format keptFormat(QImage::Format decoded)
{
    switch (decoded) {
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return decoded;
    case QImage::Format_ARGB32_Premultiplied:
        return QImage::Format_ARGB32;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return QImage::Format_Indexed8;
    case QImage::Format_Grayscale16:
        return QImage::Format_Grayscale8;
    default:
        return QImage::Format_BGR888;
    }
}

// Bytes a pixel takes at the peak of decoding a picture the plugin says it decodes in
// this format, and keeping it. Plugins that cannot say before decoding are counted at
// 64 bits a pixel, narrowed in place.
double peakBytesPerPixel(QImage::Format decoded)
{
    if (decoded == QImage::Format_Invalid)
        return 8;
    const QImage::Format kept = keptFormat(decoded);
    const double bytes = bitsPerPixel(decoded) / 8.0;
    if (kept == decoded || narrowsInPlace(decoded, kept))
        return bytes;
    return bytes + bitsPerPixel(kept) / 8.0; // converted beside the decoded picture
}

} // namespace

QString truncationProblem(const QString &path, const QByteArray &format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (format == "bmp")
        return bitmapTruncation(file);
    if (format == "jpeg" || format == "jpg")
        return jpegTruncation(file);
    if (format == "gif")
        return gifTruncation(file);
    return {};
}

PictureReader::PictureReader(const QString &path) : path_(path)
{
    // The toolkit's own limit counts 4 bytes a pixel whatever the format: high enough
    // for the most pixels check() lets through in a narrower one, and in a fuzz build
    // as low as the memory limit allows. check() counts what is really held.
    constexpr qint64 toolkitLimit = std::min(kMaxPixels * 4, kMaxDecodedBytes * 2);
    QImageReader::setAllocationLimit(static_cast<int>(toolkitLimit / (1024LL * 1024)));
    reader_.setFileName(path);
    reader_.setAutoTransform(false); // applied while writing, without a turned copy
}

bool PictureReader::fail(QString *error, const QString &why) const
{
    *error = QStringLiteral("%1: %2").arg(path_, why);
    return false;
}

bool PictureReader::check(QString *error)
{
    const QFileInfo info(path_);
    if (!info.exists())
        return fail(error, QStringLiteral("file not found"));
    if (!info.isFile())
        return fail(error, QStringLiteral("not a file"));
    if (!info.isReadable())
        return fail(error, QStringLiteral("file not readable"));
    if (!reader_.canRead())
        return fail(
                error,
                QStringLiteral("not a picture that can be read (%1)").arg(reader_.errorString()));
    const QSize size = reader_.size();
    if (size.isValid()) {
        // Asked only once the header was read: a plugin whose header read failed may
        // answer a format that is none.
        const QImage::Format format = reader_.imageFormat();
        // A plugin that cannot tell its format before decoding may read the whole file first.
        const qint64 fileBytes = format == QImage::Format_Invalid ? info.size() : 0;
        if (const QString why
            = sizeProblem(size.width(), size.height(), peakBytesPerPixel(format), fileBytes);
            !why.isEmpty())
            return fail(error, why);
    }
    if (const QString cut = truncationProblem(path_, reader_.format()); !cut.isEmpty())
        return fail(error, cut);
    return true;
}

QImage PictureReader::read(QString *error)
{
    QImage picture;
    if (!reader_.read(&picture)) {
        fail(error, QStringLiteral("cannot decode the picture (%1)").arg(reader_.errorString()));
        return {};
    }
    const QImage::Format kept = keptFormat(picture.format());
    if (narrowsInPlace(picture.format(), kept))
        picture = narrowedInPlace(std::move(picture), kept);
    else
        picture.convertTo(kept);
    if (picture.isNull())
        fail(error, QStringLiteral("out of memory"));
    return picture;
}

Transform PictureReader::uprightTransform() const
{
    // The toolkit's transformations in the order of the EXIF orientations they stand for.
    switch (reader_.transformation()) {
    case QImageIOHandler::TransformationMirror:
        return exifTransform(2);
    case QImageIOHandler::TransformationRotate180:
        return exifTransform(3);
    case QImageIOHandler::TransformationFlip:
        return exifTransform(4);
    case QImageIOHandler::TransformationFlipAndRotate90:
        return exifTransform(5);
    case QImageIOHandler::TransformationRotate90:
        return exifTransform(6);
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return exifTransform(7);
    case QImageIOHandler::TransformationRotate270:
        return exifTransform(8);
    default:
        return {};
    }
}

} // namespace qp
