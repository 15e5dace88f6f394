#pragma once

#include "qp/qp_commands.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace qp {

// The most decoded memory one picture may take.
inline constexpr qint64 kMaxDecodedBytes = 1024LL * 1024 * 1024;

// Reads one picture in two steps, so a caller can let go of its old picture only
// once the new file has passed its checks.
class PictureReader
{
public:
    explicit PictureReader(const QString &path);

    // The file is there, readable, of a format Qt reads, complete and within the
    // memory limit; else false and the reason.
    bool check(QString *error);
    // Decodes it, turned upright by its EXIF orientation, as RGB32; null and the reason
    // for a corrupt picture.
    QImage read(QString *error);

private:
    bool fail(QString *error, const QString &why) const;

    QString path_;
    QImageReader reader_;
};

// Both steps at once.
QImage loadPicture(const QString &path, QString *error);

// A picture turned by 90 degrees (or the same picture for Rotation::None), copied row
// to column. Takes RGB32 and gives RGB32.
QImage rotatePicture(const QImage &picture, Rotation rotation);

// Why a file of a format the decoders read without complaint is cut short; empty
// when it is complete or the format is not one of those.
QString truncationProblem(const QString &path, const QByteArray &format);

} // namespace qp
