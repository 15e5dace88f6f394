#pragma once

#include <QString>
#include <QtGlobal>

namespace qp {

// The most memory one picture may take at its peak, decoded and turned: 960 MiB, so
// that with the viewer's own 30 MB or so the whole process stays under 1 GiB.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzz builds only: a few header bytes may describe a picture of hundreds of megabytes,
// and filling one costs seconds an input without reaching any new code. The checks
// against the limit run the same with the smaller figure.
inline constexpr qint64 kMaxDecodedBytes = 4LL * 1024 * 1024;
#else
inline constexpr qint64 kMaxDecodedBytes = 960LL * 1024 * 1024;
#endif

// The most pixels a picture may have: 2^28, as many as 16384×16384, eight times an 8K
// screen. A larger one is far more than any screen shows, and its 24-bit bitmap
// (768 MiB at this size) would be written again at every change.
inline constexpr qint64 kMaxPixels = qint64{1} << 28;

// Why a picture of these sides cannot be opened, checked before it is decoded: its
// decoding would hold more than kMaxDecodedBytes at its peak (bytesPerPixel for each
// pixel beside otherBytes), or it has more than kMaxPixels. Empty when it can.
QString sizeProblem(qint64 width, qint64 height, double bytesPerPixel, qint64 otherBytes = 0);

} // namespace qp
