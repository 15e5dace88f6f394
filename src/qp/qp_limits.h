#pragma once

#include <QtGlobal>

namespace qp {

// The most memory one picture may take at its peak, decoded and turned.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzz builds only: a few header bytes may describe a picture of hundreds of megabytes,
// and filling one costs seconds an input without reaching any new code. The checks
// against the limit run the same with the smaller figure.
inline constexpr qint64 kMaxDecodedBytes = 4LL * 1024 * 1024;
#else
inline constexpr qint64 kMaxDecodedBytes = 1024LL * 1024 * 1024;
#endif

} // namespace qp
