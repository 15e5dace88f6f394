// The decode hint of a change: what the desktop will show of the picture, by the entry's
// placement and the monitors, and how it goes into the viewer's command.
#include "changer/decode_hint.h"
#include "changer/qp_link.h"

#include <gtest/gtest.h>

namespace {

using changer::DecodeHint;
using changer::DecodeHintInput;
using Placement = DecodeHintInput::Placement;
using Kind = DecodeHint::Kind;

DecodeHint hint(Kind kind, QSize box, QPoint anchor = {}, QPoint share = {})
{
    return {kind, box, anchor, share};
}

DecodeHintInput input(Placement placement, std::vector<QSize> monitors, int16_t modeX = 0,
                      int16_t posX = 0, int16_t modeY = 0, int16_t posY = 0)
{
    DecodeHintInput in;
    in.placement = placement;
    in.primary = monitors.front();
    in.monitors = std::move(monitors);
    in.posModeX = modeX;
    in.posX = posX;
    in.posModeY = modeY;
    in.posY = posY;
    return in;
}

TEST(DecodeHint, FollowsThePlacementAndTheMonitors)
{
    const QSize hd(1920, 1080);
    const QSize small(1024, 768);
    const QSize tall(1080, 1920);
    struct Case
    {
        const char *what;
        DecodeHintInput in;
        DecodeHint expected;
    };
    const Case cases[] = {
            {"tiled: every pixel", input(Placement::Tiled, {hd}), {}},
            {"centred", input(Placement::Centred, {hd}),
             hint(Kind::Area, hd, {1920, 1080}, {1, 1})},
            {"centred on each of two: the widest and the tallest",
             input(Placement::Centred, {hd, tall}),
             hint(Kind::Area, {1920, 1920}, {1920, 1920}, {1, 1})},
            {"left edge 100, top edge -20", input(Placement::Assigned, {hd}, 1, 100, 1, -20),
             hint(Kind::Area, hd, {200, -40}, {0, 0})},
            {"right edge 10 in, bottom edge 0 in", input(Placement::Assigned, {hd}, 2, 10, 2, 0),
             hint(Kind::Area, hd, {3820, 2160}, {2, 2})},
            {"centre at 500, unknown anchor", input(Placement::Assigned, {hd}, 0, 500, 7, 3),
             hint(Kind::Area, hd, {1000, 0}, {1, 0})},
            {"assigned on monitors of two sizes: may be centred on each",
             input(Placement::Assigned, {hd, small}, 1, 0, 1, 0),
             {}},
            {"assigned on two alike", input(Placement::Assigned, {small, small}, 1, 5, 1, 5),
             hint(Kind::Area, small, {10, 10}, {0, 0})},
            {"fit: the largest monitor", input(Placement::Fit, {small, hd}), hint(Kind::Fit, hd)},
            {"fill", input(Placement::Fill, {hd}), hint(Kind::Fill, hd)},
            {"no screen", input(Placement::Centred, {QSize()}), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(changer::decodeHintFor(c.in), c.expected) << c.what;
}

TEST(DecodeHint, GoesBeforeThePictureItHoldsFor)
{
    const QString command = changer::wallpaperCommand(QStringLiteral("/p/[FileOpen(\".jpg"),
                                                      QStringLiteral("L"), QStringLiteral("/w"));
    EXPECT_EQ(changer::withDecodeHint(command, hint(Kind::Area, {1920, 1080}, {-4, 2160}, {0, 2})),
              QStringLiteral("[IconQP(ON)][SaveFor(AREA,1920,1080,-4,0,2160,2)]"
                             "[FileOpenEx(\"/p/[FileOpen(\"\".jpg\",L)]"
                             "[FileSaveEx(\"/w/Qp_saved.bmp\",ON,ON)]"));
    EXPECT_EQ(changer::withDecodeHint(command, hint(Kind::Fill, {800, 600})),
              QStringLiteral("[IconQP(ON)][SaveFor(FILL,800,600)]") + command.mid(12));
    EXPECT_EQ(changer::withDecodeHint(command, {}), command);
    EXPECT_EQ(changer::withDecodeHint(QStringLiteral("[ExitQP()]"), hint(Kind::Fit, {8, 8})),
              QStringLiteral("[ExitQP()]"));
}

} // namespace
