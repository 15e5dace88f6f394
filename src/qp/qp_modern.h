#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace qp {

// Today's photo formats through their reference libraries: HEIF/HEIC and AVIF
// (libheif), JPEG XL (libjxl). Each decodes to 24 bits, turned upright as the file's
// own orientation says, within the memory limit; a cut-off or corrupt file gives null
// and the reason.

// Bytes a pixel each decoder holds at its peak beside the file's own bytes, counted
// against the memory limit before decoding, with room over what the viewer was seen
// to take (tests/gui/qp_memory_peak_test.cpp).
// HEIF: the decoder's YCbCr planes and its frames beside the 3-byte picture (seen:
// 7.4 for HEVC, 6.7 for AV1, at 4:2:0).
inline constexpr double kHeifPeakBytesPerPixel = 9;
// JPEG XL: three planes of 32-bit floats and the decoder's own buffers beside the
// 3-byte picture (seen: 15.4, lossless).
inline constexpr double kJxlPeakBytesPerPixel = 18;

// Whether a file starting with these bytes is a HEIF or AVIF picture libheif reads.
bool isHeif(QByteArrayView start);
QImage decodeHeif(const QString &path, QString *error);

// Whether a file starting with these bytes is a JPEG XL codestream or container.
bool isJxl(QByteArrayView start);
QImage decodeJxl(const QString &path, QString *error);

} // namespace qp
