#include "position/position_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace position {

namespace {

// Nearest integer, ties to even, held inside 64 bits (NaN gives 0).
int64_t nearest(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double limit = 9.0e18;
    return static_cast<int64_t>(std::nearbyint(std::clamp(v, -limit, limit)));
}

int32_t clamp32(int64_t v, int64_t low, int64_t high)
{
    return static_cast<int32_t>(std::clamp(v, low, high));
}

int16_t clamp16(int64_t v)
{
    return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// The scroll value for a stored position before it is held inside the range.
int64_t unheldScrollValue(Anchor anchor, int16_t position, Axis axis)
{
    switch (anchor) {
    case Anchor::Near:
        return position;
    case Anchor::Far:
        return int64_t{axis.screen} - axis.footprint - position;
    case Anchor::Centre:
        break;
    }
    return nearest(position - axis.footprint / 2.0);
}

} // namespace

Anchor anchorOfMode(int16_t mode)
{
    if (mode == 1)
        return Anchor::Near;
    if (mode == 2)
        return Anchor::Far;
    return Anchor::Centre;
}

Anchor anchorOfBoxes(bool nearTicked, bool farTicked)
{
    if (nearTicked)
        return Anchor::Near;
    return farTicked ? Anchor::Far : Anchor::Centre;
}

AxisRange scrollRange(Axis axis)
{
    return {-std::max<int32_t>(axis.footprint, 0), std::max<int32_t>(axis.screen, 0)};
}

int32_t scrollValue(Anchor anchor, int16_t position, Axis axis)
{
    const AxisRange range = scrollRange(axis);
    return clamp32(unheldScrollValue(anchor, position, axis), range.minimum, range.maximum);
}

int16_t storedPosition(Anchor anchor, int32_t value, Axis axis, Anchor previousAnchor,
                       int16_t previousPosition)
{
    if (anchor == previousAnchor && unheldScrollValue(anchor, previousPosition, axis) == value)
        return previousPosition;
    switch (anchor) {
    case Anchor::Near:
        return clamp16(value);
    case Anchor::Far:
        return clamp16(int64_t{axis.screen} - (int64_t{value} + axis.footprint));
    case Anchor::Centre:
        break;
    }
    return clamp16(nearest(value + axis.footprint / 2.0));
}

PresetAnchors presetAnchors(Preset preset)
{
    switch (preset) {
    case Preset::TopLeft:
        return {Anchor::Near, Anchor::Near};
    case Preset::BottomLeft:
        return {Anchor::Near, Anchor::Far};
    case Preset::TopRight:
        return {Anchor::Far, Anchor::Near};
    case Preset::BottomRight:
        return {Anchor::Far, Anchor::Far};
    case Preset::Centre:
        break;
    }
    return {Anchor::Centre, Anchor::Centre};
}

int32_t presetValue(Anchor anchor, Axis axis)
{
    switch (anchor) {
    case Anchor::Near:
        return 0;
    case Anchor::Far:
        return clamp32(int64_t{axis.screen} - axis.footprint, std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max());
    case Anchor::Centre:
        break;
    }
    return clamp32(nearest(axis.screen / 2.0 - axis.footprint / 2.0),
                   std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

PreviewFit fitPreview(QSize frame, QSize screen)
{
    if (frame.isEmpty() || screen.isEmpty())
        return {};
    const double scale = std::min(static_cast<double>(frame.width()) / screen.width(),
                                  static_cast<double>(frame.height()) / screen.height());
    const int width
            = std::clamp(static_cast<int>(nearest(screen.width() * scale)), 1, frame.width());
    const int height
            = std::clamp(static_cast<int>(nearest(screen.height() * scale)), 1, frame.height());
    return {QRect((frame.width() - width) / 2, (frame.height() - height) / 2, width, height),
            scale};
}

Span toPreview(int32_t start, int32_t length, double scale)
{
    const int64_t first = nearest(start * scale);
    const int64_t end = nearest((static_cast<double>(start) + length) * scale);
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    return {clamp32(first, low, high), clamp32(std::max<int64_t>(end - first, 1), 1, high)};
}

std::optional<int32_t> droppedOnPreview(double drop, double grab, double scale, AxisRange range)
{
    if (!(scale > 0))
        return std::nullopt;
    const int64_t value = nearest((drop - grab) / scale);
    if (value < range.minimum || value > range.maximum)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> droppedOnFootprint(double drop, double grab, double scale, int32_t value,
                                          AxisRange range)
{
    if (!(scale > 0))
        return std::nullopt;
    const int64_t moved = nearest((drop - grab) / scale + value);
    if (moved < range.minimum || moved > range.maximum)
        return std::nullopt;
    return static_cast<int32_t>(moved);
}

AnchorMark horizontalMark(Anchor anchor, QRectF f)
{
    const double l = f.left();
    const double t = f.top();
    const double w = f.width();
    const double h = f.height();
    switch (anchor) {
    case Anchor::Near:
        return {QLineF(l, t, l, t + h), QPointF(l, t + h / 2)};
    case Anchor::Far:
        return {QLineF(l + w, t, l + w, t + h), QPointF(l + w, t + h / 2)};
    case Anchor::Centre:
        break;
    }
    return {QLineF(l + w / 2, t + h / 4, l + w / 2, t + 3 * h / 4), QPointF(l + w / 2, t + h / 2)};
}

AnchorMark verticalMark(Anchor anchor, QRectF f)
{
    const double l = f.left();
    const double t = f.top();
    const double w = f.width();
    const double h = f.height();
    switch (anchor) {
    case Anchor::Near:
        return {QLineF(l, t, l + w, t), QPointF(l + w / 2, t)};
    case Anchor::Far:
        return {QLineF(l, t + h, l + w, t + h), QPointF(l + w / 2, t + h)};
    case Anchor::Centre:
        break;
    }
    return {QLineF(l + w / 4, t + h / 2, l + 3 * w / 4, t + h / 2), QPointF(l + w / 2, t + h / 2)};
}

QPoint besideButton(QSize dialog, QPoint button, QSize screen, int bottomStrip)
{
    int left = button.x() - dialog.width();
    int top = button.y() - dialog.height();
    if (left + dialog.width() > screen.width())
        left = screen.width() - dialog.width();
    if (top + dialog.height() > screen.height())
        top = screen.height() - dialog.height() - bottomStrip;
    return {std::max(left, 0), std::max(top, 0)};
}

} // namespace position
