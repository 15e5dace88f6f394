#pragma once

#include <QtGlobal>

namespace qp {

// The most memory one picture may take at its peak, decoded and turned.
inline constexpr qint64 kMaxDecodedBytes = 1024LL * 1024 * 1024;

} // namespace qp
