#pragma once

#include "qp/qp_commands.h"

#include <QPoint>
#include <QSize>

namespace qp {

// One of the eight ways to lay a picture on the grid: an optional swap of the axes,
// then optional mirrors. For each pixel of the result it names the source pixel.
struct Transform
{
    bool swap = false; // the result is the source's height wide
    bool flipX = false; // source columns counted from the right
    bool flipY = false; // source rows counted from the bottom

    bool operator==(const Transform &) const = default;
    bool isIdentity() const { return !swap && !flipX && !flipY; }
    // The size of the result for a source of this size.
    QSize resultSize(QSize source) const { return swap ? source.transposed() : source; }
    // The source pixel shown at (x, y) of the result; source is the source's size.
    QPoint sourceOf(int x, int y, QSize source) const
    {
        const int a = swap ? y : x;
        const int b = swap ? x : y;
        return {flipX ? source.width() - 1 - a : a, flipY ? source.height() - 1 - b : b};
    }
};

// What turns a stored picture upright by its EXIF orientation (1 to 8; any other
// value leaves it as stored).
Transform exifTransform(int orientation);
// The viewer's turn: none, 90 degrees left, 90 degrees right.
Transform rotationTransform(Rotation rotation);
// first, then second, as one transform.
Transform combine(Transform first, Transform second);

} // namespace qp
