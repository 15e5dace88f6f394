#pragma once

#include "qp/qp_bitmap.h"
#include "qp/qp_orientation.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace qp {

// What a JPEG's headers say before any pixel is decoded.
struct JpegHeader
{
    QSize size; // as stored
    int orientation = 1; // EXIF orientation, 1 to 8
    bool progressive = false; // decoding keeps every coefficient: 2 bytes a sample
};

// Reads the frame header and the EXIF orientation; false with the reason for a file
// that is not a JPEG libjpeg reads.
bool readJpegHeader(const QString &path, JpegHeader *header, QString *error);

// Decodes the picture as stored into one 24-bit buffer (blue, green, red), its sides
// divided (rounded up) by scaleDenominator (1, 2, 4 or 8) in the DCT. Null and the
// reason for a corrupt or cut-off picture.
QImage decodeJpeg(const QString &path, QString *error, int scaleDenominator = 1);

// Decodes the part of the picture (as stored) within area, and as many columns more
// as make up whole blocks: the rows above it are passed over undecoded, those below
// not read. origin receives where the returned part's top-left lies in the picture.
// Its pixels are those the whole picture's decoding has there.
QImage decodeJpegArea(const QString &path, const QRect &area, QPoint *origin, QString *error);

// Decodes the picture straight into the bitmap, each row written to its place as it
// comes (a second thread writes while the next rows are decoded), so no full-size
// copy exists. The transform must not swap the axes. False and the reason for a
// corrupt or cut-off picture; the bitmap is then left uncommitted.
bool streamJpeg(const QString &path, Transform transform, BitmapFile &bitmap, QString *error);

} // namespace qp
