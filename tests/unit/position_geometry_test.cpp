#include "changer/write_placement.h"
#include "position/position_geometry.h"

#include <gtest/gtest.h>

namespace {

using position::Anchor;
using position::Axis;
using position::AxisRange;

constexpr Anchor kCentre = Anchor::Centre;
constexpr Anchor kNear = Anchor::Near;
constexpr Anchor kFar = Anchor::Far;

TEST(PositionGeometryTest, AnchorsOfStoredModesAndOfTheBoxes)
{
    EXPECT_EQ(position::anchorOfMode(0), kCentre);
    EXPECT_EQ(position::anchorOfMode(1), kNear);
    EXPECT_EQ(position::anchorOfMode(2), kFar);
    // A hand-edited settings file: anything else is the centre.
    EXPECT_EQ(position::anchorOfMode(3), kCentre);
    EXPECT_EQ(position::anchorOfMode(-1), kCentre);

    EXPECT_EQ(position::anchorOfBoxes(false, false), kCentre);
    EXPECT_EQ(position::anchorOfBoxes(true, false), kNear);
    EXPECT_EQ(position::anchorOfBoxes(false, true), kFar);
    // The left (top) box wins over the right (bottom) one.
    EXPECT_EQ(position::anchorOfBoxes(true, true), kNear);
}

TEST(PositionGeometryTest, ScrollRangeLetsTheFootprintLeaveTheScreenToEitherSide)
{
    EXPECT_EQ(position::scrollRange({1024, 640}), (AxisRange{-640, 1024}));
    EXPECT_EQ(position::scrollRange({768, 2000}), (AxisRange{-2000, 768}));
    EXPECT_EQ(position::scrollRange({3840, 5}), (AxisRange{-5, 3840}));
}

struct AxisCase
{
    const char *what;
    Anchor anchor;
    int16_t position;
    Axis axis;
    int32_t scroll; // the bar's value that shows the position
    bool held = false; // the position lies beyond the bar's range
};

// Screen 1024 x 768, picture 640 x 480 unless the case says otherwise.
const AxisCase kAxisCases[] = {
        {"left edge at 0", kNear, 0, {1024, 640}, 0},
        {"left edge at 37", kNear, 37, {1024, 640}, 37},
        {"right edge on the screen's edge", kFar, 0, {1024, 640}, 384},
        {"right edge 10 from the right", kFar, 10, {1024, 640}, 374},
        {"centre at the screen's centre", kCentre, 512, {1024, 640}, 192},
        {"top edge at 5", kNear, 5, {768, 480}, 5},
        {"bottom edge on the screen's edge", kFar, 0, {768, 480}, 288},
        {"bottom edge 20 from the bottom", kFar, 20, {768, 480}, 268},
        {"centre at the screen's middle", kCentre, 384, {768, 480}, 144},
        {"odd width: centre 512 - 320.5 rounds to even 192", kCentre, 512, {1024, 641}, 192},
        {"odd width: centre 511 - 320.5 rounds to even 190", kCentre, 511, {1024, 641}, 190},
        {"picture larger than the screen, centred", kCentre, 512, {1024, 2000}, -488},
        {"picture larger than the screen, right edge", kFar, 0, {1024, 2000}, -976},
        {"picture larger than the screen, bottom edge", kFar, 0, {768, 1500}, -732},
        {"3840 wide screen, centred", kCentre, 1920, {3840, 3000}, 420},
        {"3840 wide screen, right edge 100 in", kFar, 100, {3840, 1920}, 1820},
        {"portrait screen, bottom edge", kFar, 0, {1920, 1080}, 840},
        {"left edge past the screen's right: held at the end",
         kNear,
         5000,
         {1024, 640},
         1024,
         true},
        {"left edge far left: held at minus the width", kNear, -3000, {1024, 640}, -640, true},
        {"right edge from a larger screen: held", kFar, 32767, {1024, 640}, -640, true},
        {"centre far right: held", kCentre, 32767, {1024, 640}, 1024, true},
        {"footprint just off the left: in range", kNear, -640, {1024, 640}, -640},
};

TEST(PositionGeometryTest, ScrollValueOfEveryAnchorOnEachAxis)
{
    for (const AxisCase &c : kAxisCases) {
        SCOPED_TRACE(c.what);
        const int32_t value = position::scrollValue(c.anchor, c.position, c.axis);
        EXPECT_EQ(value, c.scroll);
        EXPECT_TRUE(position::scrollRange(c.axis).contains(value));
    }
}

TEST(PositionGeometryTest, OkWithoutAMoveStoresTheSameNumbers)
{
    for (const AxisCase &c : kAxisCases) {
        SCOPED_TRACE(c.what);
        const int32_t value = position::scrollValue(c.anchor, c.position, c.axis);
        const int16_t stored
                = position::storedPosition(c.anchor, value, c.axis, c.anchor, c.position);
        // A position beyond the bars becomes the place the preview showed.
        if (!c.held) {
            EXPECT_EQ(stored, c.position);
        }
        EXPECT_EQ(position::scrollValue(c.anchor, stored, c.axis), value);
    }
}

struct StoredCase
{
    const char *what;
    Anchor anchor;
    int32_t scroll;
    Axis axis;
    Anchor previousAnchor;
    int16_t previous;
    int16_t stored;
};

TEST(PositionGeometryTest, StoredPositionOfEveryAnchor)
{
    const StoredCase cases[] = {
            {"left edge", kNear, 37, {1024, 640}, kCentre, 512, 37},
            {"left edge at 0", kNear, 0, {1024, 640}, kCentre, 512, 0},
            {"left edge off the screen", kNear, -200, {1024, 640}, kCentre, 512, -200},
            {"right edge 10 from the right", kFar, 374, {1024, 640}, kCentre, 512, 10},
            {"right edge past the screen's edge", kFar, 600, {1024, 640}, kCentre, 512, -216},
            {"centre", kCentre, 192, {1024, 640}, kNear, 0, 512},
            {"odd width, centre 190 + 320.5 rounds to even",
             kCentre,
             190,
             {1024, 641},
             kNear,
             0,
             510},
            {"odd width, the previous 511 shows the same place: kept",
             kCentre,
             190,
             {1024, 641},
             kCentre,
             511,
             511},
            {"odd width, the previous 510 shows the same place: kept",
             kCentre,
             190,
             {1024, 641},
             kCentre,
             510,
             510},
            {"previous position of another place is not kept",
             kCentre,
             191,
             {1024, 641},
             kCentre,
             511,
             512},
            {"previous position of the other anchor is not kept",
             kFar,
             374,
             {1024, 640},
             kNear,
             374,
             10},
            {"picture larger than the screen, right edge", kFar, -976, {1024, 2000}, kCentre, 0, 0},
            {"beyond 16 bits: held at 32767", kCentre, 30000, {32000, 20000}, kNear, 0, 32767},
            {"beyond 16 bits: held at -32768", kFar, 30000, {1024, 20000}, kNear, 0, -32768},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
                position::storedPosition(c.anchor, c.scroll, c.axis, c.previousAnchor, c.previous),
                c.stored);
    }
}

struct PresetCase
{
    const char *what;
    position::Preset preset;
    Axis x;
    Axis y;
    Anchor anchorX;
    Anchor anchorY;
    int32_t h;
    int32_t v;
    // The origin WritePlacement gives for the stored answer.
    int originX;
    int originY;
};

// A preset, then OK, then WritePlacement at 15 twips per pixel: the picture lands where
// the preview showed it.
TEST(PositionGeometryTest, PresetsThenOkPlaceThePictureWhereThePreviewShowedIt)
{
    using P = position::Preset;
    const Axis x{1024, 640};
    const Axis y{768, 480};
    const PresetCase cases[] = {
            {"左上", P::TopLeft, x, y, kNear, kNear, 0, 0, -1, -1},
            {"左下", P::BottomLeft, x, y, kNear, kFar, 0, 288, -1, 288},
            {"右上", P::TopRight, x, y, kFar, kNear, 384, 0, 384, -1},
            {"右下", P::BottomRight, x, y, kFar, kFar, 384, 288, 384, 288},
            {"中央", P::Centre, x, y, kCentre, kCentre, 192, 144, 192, 144},
            {"中央, odd sizes",
             P::Centre,
             {1024, 641},
             {768, 481},
             kCentre,
             kCentre,
             192,
             144,
             192,
             144},
            {"右下, picture larger than the screen",
             P::BottomRight,
             {1024, 2000},
             {768, 1000},
             kFar,
             kFar,
             -976,
             -232,
             -976,
             -232},
            {"中央, picture larger than the screen",
             P::Centre,
             {1024, 2000},
             {768, 1000},
             kCentre,
             kCentre,
             -488,
             -116,
             -488,
             -116},
            {"右下, 3840 x 2160",
             P::BottomRight,
             {3840, 1920},
             {2160, 1080},
             kFar,
             kFar,
             1920,
             1080,
             1920,
             1080},
    };
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(c.what);
        const position::PresetAnchors anchors = position::presetAnchors(c.preset);
        EXPECT_EQ(anchors.x, c.anchorX);
        EXPECT_EQ(anchors.y, c.anchorY);
        const int32_t h = position::presetValue(anchors.x, c.x);
        const int32_t v = position::presetValue(anchors.y, c.y);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
        EXPECT_TRUE(position::scrollRange(c.x).contains(h));
        EXPECT_TRUE(position::scrollRange(c.y).contains(v));

        changer::PlacementInput in;
        in.screenWidthTwips = c.x.screen * 15;
        in.screenHeightTwips = c.y.screen * 15;
        in.pictureWidthTwips = c.x.footprint * 15;
        in.pictureHeightTwips = c.y.footprint * 15;
        in.assignedPosition = true;
        in.posModeX = static_cast<int16_t>(anchors.x);
        in.posModeY = static_cast<int16_t>(anchors.y);
        in.posX = position::storedPosition(anchors.x, h, c.x, kCentre, 0);
        in.posY = position::storedPosition(anchors.y, v, c.y, kCentre, 0);
        const changer::PlacementOrigin origin = changer::computePlacement(in);
        EXPECT_EQ(origin.x, c.originX);
        EXPECT_EQ(origin.y, c.originY);
    }
}

TEST(PositionGeometryTest, TheRightBottomAndCentrePresetsGiveTheNumbersOfTheExample)
{
    // Screen 1024 x 768, picture 640 x 480: "右下" then OK gives modes 2 and 2 at 0 and 0,
    // "中央" then OK modes 0 and 0 at 512 and 384.
    const Axis x{1024, 640};
    const Axis y{768, 480};
    EXPECT_EQ(position::storedPosition(kFar, position::presetValue(kFar, x), x, kCentre, 512), 0);
    EXPECT_EQ(position::storedPosition(kFar, position::presetValue(kFar, y), y, kCentre, 384), 0);
    EXPECT_EQ(position::storedPosition(kCentre, position::presetValue(kCentre, x), x, kFar, 0),
              512);
    EXPECT_EQ(position::storedPosition(kCentre, position::presetValue(kCentre, y), y, kFar, 0),
              384);
}

struct FitCase
{
    const char *what;
    QSize frame;
    QSize screen;
    QRect rect;
};

TEST(PositionGeometryTest, PreviewKeepsTheScreensShapeInsideItsFrame)
{
    const QSize frame(217, 169);
    const FitCase cases[] = {
            {"1024 x 768", frame, {1024, 768}, {0, 3, 217, 163}},
            {"1920 x 1080", frame, {1920, 1080}, {0, 23, 217, 122}},
            {"3840 x 2160", frame, {3840, 2160}, {0, 23, 217, 122}},
            {"7680 x 4320", frame, {7680, 4320}, {0, 23, 217, 122}},
            {"portrait 1080 x 1920", frame, {1080, 1920}, {61, 0, 95, 169}},
            {"portrait 768 x 1024", frame, {768, 1024}, {45, 0, 127, 169}},
            {"square 800 x 800", frame, {800, 800}, {24, 0, 169, 169}},
            {"ultrawide 5120 x 1440", frame, {5120, 1440}, {0, 54, 217, 61}},
            {"a screen smaller than the frame is enlarged", frame, {160, 120}, {0, 3, 217, 163}},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.what);
        const position::PreviewFit fit = position::fitPreview(c.frame, c.screen);
        EXPECT_EQ(fit.rect, c.rect);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.frame).contains(fit.rect));
        // One scale for both axes: the shape is the screen's within a pixel.
        EXPECT_NEAR(c.screen.width() * fit.scale, fit.rect.width(), 0.5);
        EXPECT_NEAR(c.screen.height() * fit.scale, fit.rect.height(), 0.5);
    }
    EXPECT_EQ(position::fitPreview(frame, QSize(0, 0)).scale, 0);
    EXPECT_TRUE(position::fitPreview(frame, QSize(0, 0)).rect.isNull());
}

TEST(PositionGeometryTest, FootprintInThePreviewIsAtLeastOnePixel)
{
    const double scale = 217.0 / 1024;
    EXPECT_EQ(position::toPreview(0, 640, scale), (position::Span{0, 136}));
    EXPECT_EQ(position::toPreview(384, 640, scale), (position::Span{81, 136}));
    EXPECT_EQ(position::toPreview(-640, 640, scale), (position::Span{-136, 136}));
    // A 16-pixel picture on a 3840 screen is still drawn.
    EXPECT_EQ(position::toPreview(1000, 2, 217.0 / 3840), (position::Span{57, 1}));
    // Positions past 16 bits stay right.
    EXPECT_EQ(position::toPreview(40000, 40000, 0.5), (position::Span{20000, 20000}));
}

struct DropCase
{
    const char *what;
    bool onFootprint;
    double drop;
    double grab;
    double scale;
    int32_t value; // the bar before the drop
    AxisRange range;
    std::optional<int32_t> result;
};

TEST(PositionGeometryTest, DropsMoveTheBarOrLeaveItOutsideItsRange)
{
    const AxisRange range{-640, 1024};
    const DropCase cases[] = {
            {"on the preview", false, 100, 20, 0.2, 0, range, 400},
            {"on the preview at its left edge, grabbed at the footprint's edge", false, 0, 0, 0.2,
             300, range, 0},
            {"on the preview, rounded to even", false, 12.625, 0, 0.25, 0, range, 50},
            {"on the preview, past the right end of the bar", false, 216, 0, 0.2, 0, range,
             std::nullopt},
            {"on the preview, past the left end of the bar", false, 0, 136, 0.2, 0, range,
             std::nullopt},
            {"on the preview, just at the left end", false, 0, 128, 0.2, 0, range, -640},
            {"on the footprint: moved by the pointer's travel", true, 30, 10, 0.2, 100, range, 200},
            {"on the footprint: back the other way", true, 10, 30, 0.2, 100, range, 0},
            {"on the footprint: tie of 1.5 rounds to even", true, 20.125, 20, 0.25, 1, range, 2},
            {"on the footprint: past the bar", true, 100, 0, 0.2, 1000, range, std::nullopt},
            {"no scale: nothing", false, 100, 0, 0, 0, range, std::nullopt},
    };
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<int32_t> got = c.onFootprint
                ? position::droppedOnFootprint(c.drop, c.grab, c.scale, c.value, c.range)
                : position::droppedOnPreview(c.drop, c.grab, c.scale, c.range);
        EXPECT_EQ(got, c.result);
    }
}

struct MarkCase
{
    const char *what;
    bool horizontal;
    Anchor anchor;
    QLineF line;
    QPointF circle;
};

TEST(PositionGeometryTest, MarksOfEachAnchorOnEachAxis)
{
    const QRectF footprint(100, 50, 40, 20);
    const MarkCase cases[] = {
            {"left edge", true, kNear, {100, 50, 100, 70}, {100, 60}},
            {"right edge", true, kFar, {140, 50, 140, 70}, {140, 60}},
            {"horizontal centre", true, kCentre, {120, 55, 120, 65}, {120, 60}},
            {"top edge", false, kNear, {100, 50, 140, 50}, {120, 50}},
            {"bottom edge", false, kFar, {100, 70, 140, 70}, {120, 70}},
            {"vertical centre", false, kCentre, {110, 60, 130, 60}, {120, 60}},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.what);
        const position::AnchorMark mark = c.horizontal
                ? position::horizontalMark(c.anchor, footprint)
                : position::verticalMark(c.anchor, footprint);
        EXPECT_EQ(mark.line, c.line);
        EXPECT_EQ(mark.circle, c.circle);
    }
}

TEST(PositionGeometryTest, DialogOpensBesideItsButtonKeptOnTheScreen)
{
    struct Case
    {
        QPoint button;
        QSize screen;
        QPoint expected;
    };
    const QSize dialog(544, 249);
    for (const Case &c : {
                 // Up and to the left of the button.
                 Case{{700, 600}, {1024, 768}, {156, 351}},
                 // No room above or to the left: the corner at 0.
                 Case{{300, 100}, {1024, 768}, {0, 0}},
                 // A button beyond the right edge: the right edge at the screen's.
                 Case{{2000, 600}, {1024, 768}, {480, 351}},
                 // Below the bottom: risen to leave the strip of 33 free.
                 Case{{700, 1100}, {1024, 768}, {156, 486}},
                 // Larger than the screen: its top-left corner stays on it.
                 Case{{200, 150}, {320, 200}, {0, 0}},
         }) {
        EXPECT_EQ(position::besideButton(dialog, c.button, c.screen, 33), c.expected)
                << c.button.x() << "," << c.button.y();
    }
}

} // namespace
