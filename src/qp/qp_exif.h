#pragma once

#include <QByteArrayView>

namespace qp {

// The orientation tag (1 to 8) of an EXIF block as a JPEG's APP1 segment holds it
// ("Exif\0\0" and a TIFF structure), or 1 when there is none or the block is damaged.
// Reads only inside the bytes given; a fuzz target may call it with anything.
int exifOrientation(QByteArrayView app1);

} // namespace qp
