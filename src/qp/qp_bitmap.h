#pragma once

#include "qp/qp_orientation.h"

#include <QImage>
#include <QString>
#include <QTemporaryFile>
#include <memory>

namespace qp {

inline constexpr int kBitmapHeaderBytes = 14 + 40;

// Bytes of one row of a 24-bit bitmap this wide, padded to four.
inline qint64 bitmapStride(int width)
{
    return (qint64(width) * 3 + 3) / 4 * 4;
}

// A 24-bit bottom-up bitmap being written: a temporary file beside the target with the
// header in place. Rows go straight to their places, in any order and from any
// thread; commit() renames the file over the target, so no reader ever sees half a
// bitmap. Dropped without a commit, the temporary file goes and the old one stays.
class BitmapFile
{
public:
    // False with the reason when the file cannot be made or the picture is too large
    // for a bitmap.
    bool create(const QString &path, QSize size, QString *error);
    // Writes `count` rows that end (going down) at top-down row `lastRow`, given in
    // file order: the lowest of them first, each `stride()` bytes with its padding.
    bool writeRows(int lastRow, int count, const uchar *rows);
    // Bytes that commit() puts after the pixels.
    void setTrailer(const QByteArray &trailer) { trailer_ = trailer; }
    // Flushes and renames it over the target; false with the reason on failure.
    bool commit(QString *error);

    QSize size() const { return size_; }
    qint64 stride() const { return bitmapStride(size_.width()); }

private:
    bool fail(QString *error, const QString &why) const;

    QString path_;
    QSize size_;
    std::unique_ptr<QTemporaryFile> file_;
    int fd_ = -1;
    QByteArray trailer_;
};

// Writes a picture as an uncompressed 24-bit BMP, laid out by the transform, replacing
// the file atomically. The transform is applied on the way by cache-sized tiles,
// so no turned copy of the picture is made; a trailer, when given, follows the pixels.
// On failure the old file stays and error says why.
bool saveBitmap(const QImage &picture, Transform transform, const QString &path, QString *error,
                const QByteArray &trailer = {});
inline bool saveBitmap(const QImage &picture, const QString &path, QString *error)
{
    return saveBitmap(picture, Transform{}, path, error);
}

// Writes the part of a picture that one view shows: a bitmap of the whole picture's size,
// laid out by the transform, of which only the pixels in `shown` (laid out) are
// written, from `part`, a 24-bit (blue, green, red) piece of the stored picture whose
// top-left is partOrigin and which holds every pixel `shown` needs. The rest is black:
// the rows above and below are left unwritten (no disk space); the trailer follows the
// pixels.
bool savePartialBitmap(const QImage &part, QPoint partOrigin, QSize stored, Transform transform,
                       const QRect &shown, const QByteArray &trailer, const QString &path,
                       QString *error);

// The picture laid out by the transform, as a new picture of the same format.
// Null when memory runs out.
QImage transformedPicture(const QImage &picture, Transform transform);

} // namespace qp
