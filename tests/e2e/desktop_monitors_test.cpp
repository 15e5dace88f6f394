// Two RandR monitors on an X server of the test's own: a centred picture sits in the
// middle of each monitor, as it would on a single screen, and not once in the middle of
// the whole root.
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"
#include "support/desktop_sessions.h"
#include "support/randr_monitors.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"

#include <QImage>
#include <cmath>

// Xlib last: its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;

class DesktopMonitorsTest : public KaleidonTest
{
};

TEST_F(DesktopMonitorsTest, ACentredPictureSitsInTheMiddleOfEachMonitor)
{
    PrivateXServer server;
    ASSERT_TRUE(server.start(1600, 600));
    // A large monitor on the left and a smaller one lower down on the right.
    ASSERT_TRUE(setRandrMonitors({QRect(0, 0, 1000, 600), QRect(1000, 100, 600, 400)}));

    platform::RegistryStore store;
    ASSERT_NO_FATAL_FAILURE(storeX11Desktop());
    QImage picture(100, 60, QImage::Format_RGB32);
    picture.fill(kRed);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));

    // The origins a centred entry gets on the primary screen (the program's own), and
    // the empty origins that also mean centred.
    const platform::ScreenMetrics primary = platform::ScreenMetrics::primary();
    const QString centreX = QString::number(std::nearbyint((primary.widthPixels - 100) / 2.0));
    const QString centreY = QString::number(std::nearbyint((primary.heightPixels - 60) / 2.0));
    for (const auto &[x, y] : {std::pair{centreX, centreY}, std::pair{QString(), QString()}}) {
        SCOPED_TRACE(qPrintable(x + QLatin1Char(',') + y));
        ASSERT_TRUE(
                store.setValue(kDesktopKey, QStringLiteral("TileWallpaper"), QStringLiteral("0")));
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("WallpaperOriginX"), x));
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("WallpaperOriginY"), y));
        ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));

        const DisplayPtr display = openDisplay();
        ASSERT_TRUE(display);
        const auto pixmap = rootPixmap(display.get());
        ASSERT_TRUE(pixmap);
        const QImage root = grab(display.get(), *pixmap, 1600, 600);
        ASSERT_EQ(root.size(), QSize(1600, 600));
        // LEFT's middle is (500, 300): the picture spans 450..549 x 270..329.
        EXPECT_EQ(root.pixel(450, 270), kRed);
        EXPECT_EQ(root.pixel(549, 329), kRed);
        EXPECT_EQ(root.pixel(449, 300), kDesktopBackground);
        EXPECT_EQ(root.pixel(550, 300), kDesktopBackground);
        // RIGHT's middle is (1300, 300): 1250..1349 x 270..329.
        EXPECT_EQ(root.pixel(1250, 270), kRed);
        EXPECT_EQ(root.pixel(1349, 329), kRed);
        EXPECT_EQ(root.pixel(1249, 300), kDesktopBackground);
        EXPECT_EQ(root.pixel(1300, 269), kDesktopBackground);
        // Nothing in the middle of the whole root, nor off every monitor.
        EXPECT_EQ(root.pixel(800, 300), kDesktopBackground);
        EXPECT_EQ(root.pixel(1300, 50), kDesktopBackground);
    }
}

} // namespace
