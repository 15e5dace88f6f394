#pragma once

#include <QImage>
#include <QSize>

namespace qp {

// A 24-bit picture (blue, green, red) scaled down to size by area averaging: each result
// pixel is the mean of the source pixels under it, a source pixel that straddles two
// result pixels shared by the parts. size is no larger than the picture on either side
// (a larger side stays the picture's). Null when memory runs out.
QImage areaAveraged(const QImage &picture, QSize size);

} // namespace qp
