#pragma once

#include <QImage>
#include <QString>

namespace qp {

// Writes a picture as an uncompressed 24-bit BMP, replacing the file atomically
// (temporary file beside it, then rename), so no reader ever sees half a bitmap.
// On failure the old file stays and error says why.
bool saveBitmap(const QImage &picture, const QString &path, QString *error);

} // namespace qp
