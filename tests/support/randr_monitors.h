#pragma once

#include <QList>
#include <QRect>

namespace testing_support {

// Splits the X server of $DISPLAY into RandR monitors at these places, the first the
// primary; false when xrandr refused one.
bool setRandrMonitors(const QList<QRect> &monitors);

// The smallest rectangle that holds every monitor.
QRect spanOf(const QList<QRect> &monitors);

} // namespace testing_support
