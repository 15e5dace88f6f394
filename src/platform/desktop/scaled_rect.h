#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// How a picture is scaled to a screen, its aspect kept: fit shows it whole inside the
// screen, fill covers the screen with it and cuts what overhangs.
enum class ScaleMode { Fit, Fill };

// Where the scaled picture lies on a screen of the given size, in the screen's pixels:
// centred, one side exactly the screen's, the other rounded to nearest (at least 1). For
// fit the rectangle lies inside the screen; for fill it covers it and may start left of
// or above it. An odd pixel of margin or overhang goes to the right and bottom. An
// empty QRect when the picture or the screen is empty.
QRect scaledRect(QSize picture, QSize screen, ScaleMode mode);

} // namespace platform
