#include "platform/screen_metrics.h"
#include "support/test_environment.h"

namespace {

using platform::ScreenMetrics;

TEST(ScreenMetrics, ConvertsBetweenPixelsAndTwips)
{
    ScreenMetrics m;
    m.widthPixels = 2560;
    m.heightPixels = 1440;
    EXPECT_EQ(m.widthTwips(), 38400); // past 16 bits, still exact
    EXPECT_EQ(m.heightTwips(), 21600);
    EXPECT_EQ(m.toPixelsX(9600), 640);
    EXPECT_EQ(m.toTwipsY(480), 7200);
}

TEST(ScreenMetrics, PrimaryScreenReportsItsSize)
{
    const ScreenMetrics m = ScreenMetrics::primary();
    EXPECT_GT(m.widthPixels, 0);
    EXPECT_GT(m.heightPixels, 0);
    EXPECT_GT(m.twipsPerPixelX, 0);
}

} // namespace
