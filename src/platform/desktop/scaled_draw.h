#pragma once

#include <QImage>
#include <QRect>

namespace platform {

class BitmapRows;

// Draws the picture scaled into target (in out's pixels, as scaledRect gives it),
// smoothly: a reduction averages the source pixels each screen pixel covers (area
// averaging), an enlargement interpolates between the nearest four (bilinear). Only
// the part of target inside out is drawn, and only the source rows and columns it
// needs are read, a row at a time. out is RGB32. False on a read error.
bool drawScaled(BitmapRows &picture, const QRect &target, QImage &out);

} // namespace platform
