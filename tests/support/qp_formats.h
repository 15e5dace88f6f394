#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace testing_support {

// How writeJpeg encodes a picture.
struct JpegOptions
{
    bool progressive = false;
    bool grayscale = false;
    bool cmyk = false; // Adobe's inverted CMYK, as the toolkit reads it
    int restartRows = 0; // a restart marker every this many MCU rows
    int orientation = 0; // an EXIF orientation tag when 1 to 8
    int quality = 92;
};

// Writes the picture as a JPEG through libjpeg, which can make every kind the tests
// need (the toolkit's writer makes only baseline colour JPEGs).
bool writeJpeg(const QImage &picture, const QString &path, const JpegOptions &options);

// HEIF with HEVC or AV1 (AVIF) through libheif's encoders, with the orientation the
// file should be shown in (1 to 8; libheif writes it as turn and mirror boxes).
bool writeHeif(const QImage &picture, const QString &path, bool av1, int orientation = 1);
// A lossless JPEG XL through libjxl, with an orientation (1 to 8).
bool writeJxl(const QImage &picture, const QString &path, int orientation = 1);

// Small pictures of the retro formats, built by hand byte by byte (see the .cpp for
// how each byte and bit is chosen), with the picture each must decode to.
struct HandMade
{
    QByteArray bytes;
    QImage expected; // RGB32
};
// MAG, 16 colours, 8x3 (new data, copies from above and from the left), or the same
// rows with the picture's left and right edges inside the 8-pixel alignment (4x3).
HandMade handMadeMag(bool cropped = false);
// MAG, 256 colours, 4x2.
HandMade handMadeMag256();
// Pi, 16 colours, 4x2: copies from above and from the left, literal colours.
HandMade handMadePi();
// PIC of the X68000, 15-bit colour, 4x3: runs, new and cached colours, chains.
HandMade handMadePic();

// Tiny files of the retro formats that claim a picture of these sides and fill every
// pixel of it with one long copy or run, as a hostile file can: a Pi of 16 colours
// (38 bytes), a MAG of 256 colours (its flag stream still holds a bit
// for every flag byte, an eighth of a byte for four pixels), a PIC of 15-bit colour.
QByteArray filledPi(int width, int height);
QByteArray filledMag(int width, int height);
QByteArray filledPic(int width, int height);

// A byte string from groups of '0' and '1' written by hand (spaces ignored), padded
// with zero bits to whole bytes.
QByteArray bitBytes(const char *bits);

} // namespace testing_support
