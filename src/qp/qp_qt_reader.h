#pragma once

#include "qp/qp_orientation.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace qp {

// Reads one picture through the toolkit's image plugins, in two steps, so a caller
// can let go of its old picture only once the new file has passed its checks.
class PictureReader
{
public:
    explicit PictureReader(const QString &path);

    // The file is there, readable, of a format Qt reads, complete and within the
    // memory and pixel limits (qp_limits.h); else false and the reason.
    bool check(QString *error);
    // Decodes it as stored, in the plugin's own format where the bitmap writer reads
    // it (8-bit indexed or grey, 24 or 32 bits), so no 32-bit copy is made of a picture
    // that has fewer bits. 16-bit grey becomes 8-bit grey and other formats 24 bits, in
    // the picture's own memory where they had more bits (qp_stripes.h); check()
    // counts the decoded picture and any copy beside it. Null and the reason for a
    // corrupt picture.
    QImage read(QString *error);
    // What turns the picture upright, as its file says (EXIF or TIFF orientation).
    Transform uprightTransform() const;

private:
    bool fail(QString *error, const QString &why) const;

    QString path_;
    QImageReader reader_;
};

// Why a file of a format the decoders read without complaint is cut short; empty
// when it is complete or the format is not one of those.
QString truncationProblem(const QString &path, const QByteArray &format);

} // namespace qp
