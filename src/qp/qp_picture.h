#pragma once

#include "qp/qp_commands.h"
#include "qp/qp_orientation.h"

#include <QImage>
#include <QString>

namespace qp {

// The picture the viewer has open. Opening checks the file (there, readable, of a
// format qp reads, complete, within the memory limit); a JPEG is decoded only when it
// is shown or saved, so a save can stream it straight into the bitmap. Other formats
// are decoded at once. The turn (the file's own orientation, then the one asked for)
// is applied while writing, or once for showing.
class OpenPicture
{
public:
    // Replaces nothing: on failure this stays as it was and error says why.
    bool open(const QString &path, Rotation rotation, QString *error);
    bool isOpen() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    // The size as shown, after every turn.
    QSize size() const { return transform_.resultSize(storedSize_); }

    // The picture as shown: decoded and turned. Turning makes a copy; the peak of both
    // is counted against the memory limit. Null and the reason on failure.
    QImage shown(QString *error);
    // Writes it as a 24-bit bitmap, atomically; on failure the old bitmap stays.
    bool save(const QString &bitmapPath, QString *error);

private:
    enum class Kind { Jpeg, Decoded };

    bool decode(QString *error);

    QString path_;
    Kind kind_ = Kind::Decoded;
    QSize storedSize_;
    Transform transform_;
    QImage image_; // as stored, or already turned when transform_ is the identity
};

} // namespace qp
