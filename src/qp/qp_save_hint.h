#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qp {

// What the next picture is saved for (the command SaveFor), so that decoding can leave
// out what the desktop will not show. Sizes are in screen pixels, after every turn.
struct SaveHint
{
    enum class Kind {
        Whole, // every pixel
        Fit, // scaled into box, aspect kept: no larger is needed
        Fill, // scaled to cover box, aspect kept: no larger is needed
        Area, // shown at its size: only the part on the screens is needed
    };

    Kind kind = Kind::Whole;
    // Fit, Fill: the box. Area: the screens' largest width and height.
    QSize box;
    // Area, per axis: the picture's origin on the screen is (anchor - share * side) / 2
    // pixels, side being the picture's width or height; share is 0, 1 or 2.
    QPoint anchor;
    QPoint share;

    bool operator==(const SaveHint &) const = default;
};

// Pixels kept around the visible part: the desktop's rounding of an origin moves it
// by one at most.
inline constexpr int kAreaMargin = 2;

// The size a picture of this size is scaled to for Fit or Fill: never larger than the
// picture itself. The picture's own size for the other kinds.
QSize scaledSize(QSize picture, const SaveHint &hint);

// The DCT scale (1, 2, 4 or 8: the picture's sides divided by it, rounded up) a JPEG is
// best decoded at: the largest whose result is still at least scaledSize on each side.
int jpegScaleDenominator(QSize picture, const SaveHint &hint);

// The part of a picture of this size the screens can show, margin included; the whole
// picture for kinds other than Area. Empty when none of it shows.
QRect visibleArea(QSize picture, const SaveHint &hint);

} // namespace qp
