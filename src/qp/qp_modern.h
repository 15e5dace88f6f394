#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace qp {

// Today's photo formats through their reference libraries: HEIF/HEIC and AVIF
// (libheif), JPEG XL (libjxl). Each decodes to 24 bits, turned upright as the file's
// own orientation says, within the memory limit; a cut-off or corrupt file gives null
// and the reason.

// Whether a file starting with these bytes is a HEIF or AVIF picture libheif reads.
bool isHeif(QByteArrayView start);
QImage decodeHeif(const QString &path, QString *error);

// Whether a file starting with these bytes is a JPEG XL codestream or container.
bool isJxl(QByteArrayView start);
QImage decodeJxl(const QString &path, QString *error);

} // namespace qp
