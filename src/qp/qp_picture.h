#pragma once

#include "qp/qp_commands.h"
#include "qp/qp_orientation.h"
#include "qp/qp_save_hint.h"

#include <QImage>
#include <QString>

namespace qp {

// The picture the viewer has open. Opening checks the file (there, readable, of a
// format qp reads, complete, within the memory limit); a JPEG is decoded only when it
// is shown or saved, so a save can stream it straight into the bitmap. Other formats
// are decoded at once. The turn (the file's own orientation, then the one asked for)
// is applied while writing, or once for showing.
//
// A save hint lets the save leave out what its view will not show: a JPEG is decoded
// at the DCT scale the fit or fill needs, or only in the part the screens show (the
// bitmap then keeps the picture's whole size, with the rest black); another format is
// scaled down for a fit or fill once decoded. Such a bitmap ends in a trailer naming
// the picture, its turn and its size (platform/partial_bitmap.h). Showing the picture,
// or dropping the hint, brings back the whole picture.
class OpenPicture
{
public:
    // Replaces nothing: on failure this stays as it was and error says why.
    bool open(const QString &path, Rotation rotation, QString *error, const SaveHint &hint = {});
    // From now on the whole picture is shown and saved (opened again when needed).
    void forgetHint();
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
    // Opens the whole picture again after a scaled one was let go of.
    bool reopenWhole(QString *error);
    bool saveJpegScaled(const QString &bitmapPath, QString *error);
    bool saveJpegArea(const QRect &shownArea, const QString &bitmapPath, QString *error);
    // The trailer of a bitmap made for the hint's view alone.
    QByteArray viewTrailer() const;

    QString path_;
    Rotation rotation_ = Rotation::None;
    SaveHint hint_;
    // image_ is scaled for the hint that held when it was opened.
    bool scaled_ = false;
    // The hint no longer holds, but image_ is still the scaled picture.
    bool stale_ = false;
    Kind kind_ = Kind::Decoded;
    QSize storedSize_;
    // As shown after every turn, before any scaling for the hint.
    QSize wholeSize_;
    Transform transform_;
    QImage image_; // as stored, or already turned when transform_ is the identity
};

} // namespace qp
