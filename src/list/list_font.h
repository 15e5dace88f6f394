#pragma once

#include <QFont>

namespace list {

// The list box's font: the fixed-pitch Japanese Gothic, 9 point, so the entry
// fields line up in columns. Fontconfig does not alias the Windows names, so
// IPAGothic stands behind them.
QFont listFont();

} // namespace list
