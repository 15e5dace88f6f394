#include "qp/qp_picture.h"

#include "qp/qp_bitmap.h"
#include "qp/qp_jpeg.h"
#include "qp/qp_limits.h"
#include "qp/qp_modern.h"
#include "qp/qp_qt_reader.h"
#include "qp/qp_retro.h"

#include <QFile>
#include <QFileInfo>

namespace qp {

namespace {

bool fail(QString *error, const QString &path, const QString &why)
{
    *error = QStringLiteral("%1: %2").arg(path, why);
    return false;
}

QString tooLarge(QSize size)
{
    return QStringLiteral("picture of %1×%2 pixels is larger than the memory limit")
            .arg(size.width())
            .arg(size.height());
}

} // namespace

bool OpenPicture::open(const QString &path, Rotation rotation, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, path, QStringLiteral("file not found"));
    if (!info.isFile())
        return fail(error, path, QStringLiteral("not a file"));
    QFile file(path);
    if (!info.isReadable() || !file.open(QIODevice::ReadOnly))
        return fail(error, path, QStringLiteral("file not readable"));
    const QByteArray start = file.read(64);
    file.close();

    Kind kind = Kind::Decoded;
    QImage image;
    Transform upright;
    QSize stored;
    if (start.startsWith("\xff\xd8\xff")) {
        JpegHeader header;
        if (!readJpegHeader(path, &header, error))
            return false;
        // The 24-bit picture, and for a progressive JPEG the coefficients of all its
        // scans (two bytes a sample, up to three samples a pixel).
        const int bytesPerPixel = 3 + (header.progressive ? 6 : 0);
        if (const QString why
            = sizeProblem(header.size.width(), header.size.height(), bytesPerPixel);
            !why.isEmpty())
            return fail(error, path, why);
        if (const QString cut = truncationProblem(path, "jpeg"); !cut.isEmpty())
            return fail(error, path, cut);
        kind = Kind::Jpeg;
        stored = header.size;
        upright = exifTransform(header.orientation);
    } else if (isHeif(start)) {
        image = decodeHeif(path, error);
    } else if (isJxl(start)) {
        image = decodeJxl(path, error);
    } else if (const RetroDecoder decoder = retroDecoderFor(start)) {
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, path, file.errorString());
        QString why;
        image = decoder(file.readAll(), &why);
        if (image.isNull())
            return fail(error, path, why);
    } else {
        PictureReader reader(path);
        if (!reader.check(error))
            return false;
        upright = reader.uprightTransform();
        image = reader.read(error);
    }
    if (kind == Kind::Decoded) {
        if (image.isNull())
            return false;
        stored = image.size();
    }
    path_ = path;
    kind_ = kind;
    storedSize_ = stored;
    transform_ = combine(upright, rotationTransform(rotation));
    image_ = image;
    return true;
}

bool OpenPicture::decode(QString *error)
{
    if (!image_.isNull())
        return true;
    if (kind_ != Kind::Jpeg)
        return fail(error, path_, QStringLiteral("no picture is open"));
    image_ = decodeJpeg(path_, error);
    return !image_.isNull();
}

QImage OpenPicture::shown(QString *error)
{
    if (!decode(error))
        return {};
    if (transform_.isIdentity())
        return image_;
    if (image_.sizeInBytes() * 2 > kMaxDecodedBytes) {
        fail(error, path_, QStringLiteral("%1 to show turned").arg(tooLarge(size())));
        return {};
    }
    const QImage turned = transformedPicture(image_, transform_);
    if (turned.isNull()) {
        fail(error, path_, QStringLiteral("out of memory"));
        return {};
    }
    // The turned copy takes the place of the stored one.
    image_ = turned;
    transform_ = {};
    return image_;
}

bool OpenPicture::save(const QString &bitmapPath, QString *error)
{
    if (!isOpen())
        return fail(error, bitmapPath, QStringLiteral("no picture is open"));
    if (!image_.isNull())
        return saveBitmap(image_, transform_, bitmapPath, error);
    if (!transform_.swap) {
        BitmapFile bitmap;
        return bitmap.create(bitmapPath, size(), error)
                && streamJpeg(path_, transform_, bitmap, error) && bitmap.commit(error);
    }
    // A turn by 90 degrees needs every row first: one 24-bit buffer, turned by tiles
    // on the way out, and let go again.
    const QImage decoded = decodeJpeg(path_, error);
    return !decoded.isNull() && saveBitmap(decoded, transform_, bitmapPath, error);
}

} // namespace qp
