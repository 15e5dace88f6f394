#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace qp {

// Decoders of the Japanese home-computer formats, each a pure function of the file's
// bytes: the picture, or null and the reason (corrupt, cut short, larger than the
// memory limit). They read only inside the bytes given, so fuzz targets call them
// with anything.

// MAG ("MAKI02"): 16 or 256 palette colours; flag streams A and B choose, per two
// bytes of pixels, new data or a copy from one of 15 places to the left or above.
// Gives an 8-bit indexed picture.
QImage decodeMag(QByteArrayView bytes, QString *error);

// Pi: 16 or 256 palette colours; copies of pixel pairs from five places, and colours
// coded by their rank in a list kept per left neighbour. Gives an 8-bit indexed picture.
QImage decodePi(QByteArrayView bytes, QString *error);

// PIC of the X68000 (15 or 16-bit colour): runs up to the next colour change, colours
// from a cache of 128, and chains that carry a change down the rows below. Gives a
// 24-bit picture.
QImage decodePic(QByteArrayView bytes, QString *error);

// Which of them reads a file that starts with these bytes; nullptr for none.
using RetroDecoder = QImage (*)(QByteArrayView, QString *);
RetroDecoder retroDecoderFor(QByteArrayView start);

} // namespace qp
