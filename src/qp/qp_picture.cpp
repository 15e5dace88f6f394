#include "qp/qp_picture.h"

#include "platform/partial_bitmap.h"
#include "qp/qp_bitmap.h"
#include "qp/qp_jpeg.h"
#include "qp/qp_limits.h"
#include "qp/qp_modern.h"
#include "qp/qp_qt_reader.h"
#include "qp/qp_retro.h"
#include "qp/qp_scale.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

// A size as stored, for one after the transform.
QSize storedSide(QSize shown, Transform transform)
{
    return transform.swap ? shown.transposed() : shown;
}

// The picture scaled down smoothly (area averaging) to size; itself when it has that size.
QImage scaledDown(const QImage &picture, QSize size)
{
    if (picture.size() == size)
        return picture;
    // A decoded JPEG without the toolkit's detour through 32 bits a pixel; any other
    // picture as the 24 bits its bitmap keeps, averaged the same way, so that the edges
    // of its areas stay as sharp as the desktop's own scaling keeps them.
    if (picture.format() == QImage::Format_BGR888)
        return areaAveraged(picture, size);
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    return bgr.isNull() ? QImage() : areaAveraged(bgr, size);
}

QString rotationLetter(Rotation rotation)
{
    switch (rotation) {
    case Rotation::Left:
        return QStringLiteral("L");
    case Rotation::Right:
        return QStringLiteral("R");
    case Rotation::None:
        break;
    }
    return QStringLiteral("N");
}

} // namespace

bool OpenPicture::open(const QString &path, Rotation rotation, QString *error, const SaveHint &hint)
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
    const Transform transform = combine(upright, rotationTransform(rotation));
    const QSize whole = transform.resultSize(stored);
    bool scaled = false;
    if (kind == Kind::Decoded) {
        const QSize target = storedSide(scaledSize(transform.resultSize(stored), hint), transform);
        if (target != stored) {
            // Out of memory for the copy: the whole picture serves as well.
            if (QImage smaller = scaledDown(image, target); !smaller.isNull()) {
                image = smaller;
                stored = target;
                scaled = true;
            }
        }
    }
    path_ = path;
    rotation_ = rotation;
    hint_ = hint;
    kind_ = kind;
    storedSize_ = stored;
    wholeSize_ = whole;
    transform_ = transform;
    image_ = image;
    scaled_ = scaled;
    stale_ = false;
    return true;
}

void OpenPicture::forgetHint()
{
    hint_ = {};
    stale_ = scaled_;
}

bool OpenPicture::reopenWhole(QString *error)
{
    if (!stale_)
        return true;
    // Let go of the scaled picture first, to keep the peak low.
    image_ = QImage();
    return open(path_, rotation_, error);
}

bool OpenPicture::decode(QString *error)
{
    if (!reopenWhole(error))
        return false;
    if (!image_.isNull())
        return true;
    if (kind_ != Kind::Jpeg)
        return fail(error, path_, QStringLiteral("no picture is open"));
    image_ = decodeJpeg(path_, error);
    return !image_.isNull();
}

QImage OpenPicture::shown(QString *error)
{
    // Shown in the window: every pixel, at its size.
    forgetHint();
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
    if (!reopenWhole(error))
        return false;
    if (!image_.isNull())
        return saveBitmap(image_, transform_, bitmapPath, error,
                          scaled_ ? viewTrailer() : QByteArray());
    if (scaledSize(size(), hint_) != size())
        return saveJpegScaled(bitmapPath, error);
    if (const QRect area = visibleArea(size(), hint_);
        !area.isEmpty() && area != QRect(QPoint(0, 0), size()))
        return saveJpegArea(area, bitmapPath, error);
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

bool OpenPicture::saveJpegScaled(const QString &bitmapPath, QString *error)
{
    const QImage decoded = decodeJpeg(path_, error, jpegScaleDenominator(size(), hint_));
    if (decoded.isNull())
        return false;
    const QImage scaled = scaledDown(decoded, storedSide(scaledSize(size(), hint_), transform_));
    if (scaled.isNull())
        return fail(error, path_, QStringLiteral("out of memory"));
    return saveBitmap(scaled, transform_, bitmapPath, error, viewTrailer());
}

bool OpenPicture::saveJpegArea(const QRect &shownArea, const QString &bitmapPath, QString *error)
{
    // The stored pixels under the shown area: its corners taken back through the turn.
    const QPoint a = transform_.sourceOf(shownArea.left(), shownArea.top(), storedSize_);
    const QPoint b = transform_.sourceOf(shownArea.right(), shownArea.bottom(), storedSize_);
    const QRect stored(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                       QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    QPoint origin;
    const QImage part = decodeJpegArea(path_, stored, &origin, error);
    if (part.isNull())
        return false;
    return savePartialBitmap(part, origin, storedSize_, transform_, shownArea, viewTrailer(),
                             bitmapPath, error);
}

QByteArray OpenPicture::viewTrailer() const
{
    return platform::partialBitmapTrailer({path_, rotationLetter(rotation_), wholeSize_});
}

} // namespace qp
