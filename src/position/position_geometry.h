#pragma once

#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <optional>

namespace position {

// The geometry of the position dialog, one axis at a time. Screen positions and sizes
// are screen pixels in 32 bits; the stored position is the settings' 16-bit number.

// The point of the picture that stays put on one axis when its size changes. The
// values are the settings' WXMODE / WYMODE numbers.
enum class Anchor : int16_t {
    Centre = 0,
    Near = 1, // the left or top edge
    Far = 2, // the right or bottom edge
};

// The four numbers of the assigned position, as MainState and the settings keep them.
struct PositionValues
{
    int16_t modeX = 0;
    int16_t posX = 0;
    int16_t modeY = 0;
    int16_t posY = 0;
    friend bool operator==(const PositionValues &, const PositionValues &) = default;
};

// A stored mode: 1 and 2 are the edges, anything else the centre.
Anchor anchorOfMode(int16_t mode);
// The anchor an axis's two boxes choose: the near box wins over the far one; neither
// ticked is the centre.
Anchor anchorOfBoxes(bool nearTicked, bool farTicked);

// One axis: the screen's size and the picture's (its footprint), in pixels.
struct Axis
{
    int32_t screen = 0;
    int32_t footprint = 0;
};

// A scroll bar's limits. Its value is the footprint's near edge in screen pixels, and
// the footprint may leave the screen entirely to either side.
struct AxisRange
{
    int32_t minimum = 0;
    int32_t maximum = 0;
    bool contains(int32_t value) const { return value >= minimum && value <= maximum; }
    friend bool operator==(const AxisRange &, const AxisRange &) = default;
};
AxisRange scrollRange(Axis axis);

// The scroll value that shows a stored position (mode 1: the edge itself; mode 2: the
// distance of the far edge from the screen's far edge; mode 0: where the centre is),
// rounded to nearest, ties to even. A position beyond the range (a settings file from a
// larger screen) is held at the range's end.
int32_t scrollValue(Anchor anchor, int16_t position, Axis axis);

// The stored position for a scroll value, the inverse of scrollValue, rounded to 16
// bits. The previous position is kept when it shows the very same place (the centre of a
// picture of odd size falls between two pixels), so OK without a move changes nothing.
int16_t storedPosition(Anchor anchor, int32_t value, Axis axis, Anchor previousAnchor,
                       int16_t previousPosition);

// The five presets, in the order of their buttons: "左上", "左下", "右上", "右下", "中央".
enum class Preset { TopLeft, BottomLeft, TopRight, BottomRight, Centre };
inline constexpr int kPresetCount = 5;

struct PresetAnchors
{
    Anchor x;
    Anchor y;
};
PresetAnchors presetAnchors(Preset preset);
// The scroll value a preset gives an axis: the near edge at 0, the far edge at the
// screen's far edge, or the centres together (rounded, ties to even).
int32_t presetValue(Anchor anchor, Axis axis);

// The screen in miniature: the largest rectangle of the screen's shape inside the
// preview's frame, centred in it, and the preview pixels per screen pixel (one scale
// for both axes, so the shape is kept on any screen, portrait ones included).
struct PreviewFit
{
    QRect rect;
    double scale = 0;
};
PreviewFit fitPreview(QSize frame, QSize screen);

// A run of screen pixels [start, start + length) as preview pixels from the preview's
// edge; at least one pixel long, so even a tiny picture shows.
struct Span
{
    int32_t start = 0;
    int32_t length = 0;
    friend bool operator==(const Span &, const Span &) = default;
};
Span toPreview(int32_t start, int32_t length, double scale);

// Where a drag puts the footprint's near edge on one axis. grab: where the pointer went
// down inside the footprint, in preview pixels. Dropped on the preview `drop` preview
// pixels from its edge; dropped on the footprint itself `drop` preview pixels inside it
// (it moves by the pointer's travel from `value`, the bar's value). nullopt when the
// result lies outside the bar's range: that bar stays as it was.
std::optional<int32_t> droppedOnPreview(double drop, double grab, double scale, AxisRange range);
std::optional<int32_t> droppedOnFootprint(double drop, double grab, double scale, int32_t value,
                                          AxisRange range);

// An anchor's mark on the footprint, in screen pixels: a line and the centre of a circle.
// Horizontal anchor: the anchored edge's whole height (or a half-height line through the
// middle for the centre) and the circle at that line's middle. Vertical anchor: likewise
// across.
struct AnchorMark
{
    QLineF line;
    QPointF circle;
};
AnchorMark horizontalMark(Anchor anchor, QRectF footprint);
AnchorMark verticalMark(Anchor anchor, QRectF footprint);

// Where the dialog opens beside the button that opens it: its right edge at the button's
// left, its bottom at the button's top. Then kept on the screen: past the right edge it
// moves back to it, below the bottom it rises to leave bottomStrip free, and a negative
// left or top becomes 0. All in screen pixels; dialog is the size with its frame.
QPoint besideButton(QSize dialog, QPoint button, QSize screen, int bottomStrip);

} // namespace position
