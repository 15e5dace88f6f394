#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "support/desktop_pixels.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"

#include <QImage>
#include <cmath>
#include <memory>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

constexpr QRgb kBackground = testing_support::kDesktopBackground;

using testing_support::coordinatePicture;
using testing_support::kDesktopKey;
using testing_support::kPlatformKey;

class DesktopX11Test : public testing_support::X11DesktopTest<testing_support::KaleidonTest>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(X11DesktopTest::SetUp());
        store = platform::RegistryStore();
    }

    void setDesktop(const QString &tile, const QString &x, const QString &y)
    {
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("TileWallpaper"), tile));
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("WallpaperOriginX"), x));
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("WallpaperOriginY"), y));
    }

    platform::RegistryStore store{QStringLiteral("/nonexistent/user.reg")};
};

TEST_F(DesktopX11Test, PicturesLandOnTheRootWhereTheyShould)
{
    const QImage picture = coordinatePicture(37, 23);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));
    const int cx = static_cast<int>(std::nearbyint((screen.width() - 37) / 2.0));
    const int cy = static_cast<int>(std::nearbyint((screen.height() - 23) / 2.0));

    setDesktop(QStringLiteral("0"), QString(), QString());
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    expectRootPixmap(picture, false, cx, cy);

    setDesktop(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("-7"));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    expectRootPixmap(picture, true, 5, -7);

    setDesktop(QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("40"));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    expectRootPixmap(picture, false, 30, 40);
    // The root window itself shows it (its top-left corner is clear of other windows).
    const QImage corner = grab(root, 80, 80);
    EXPECT_EQ(corner.pixel(30, 40), picture.pixel(0, 0));
    EXPECT_EQ(corner.pixel(66, 62), picture.pixel(36, 22));
    EXPECT_EQ(corner.pixel(29, 40), kBackground);
}

TEST_F(DesktopX11Test, ASecondChangeFreesTheFirstPixmap)
{
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(coordinatePicture(16, 16).save(file, "BMP"));
    setDesktop(QStringLiteral("1"), QString(), QString());
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    const auto first = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(first);
    EXPECT_TRUE(pixmapAlive(*first));

    // "auto" finds the X display too.
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("auto")));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    const auto second = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_TRUE(pixmapAlive(*second));
    EXPECT_FALSE(pixmapAlive(*first));
}

TEST_F(DesktopX11Test, EmptyPathShowsTheColourAlone)
{
    setDesktop(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, QString(), 3));
    expectRootPixmap(QImage(1, 1, QImage::Format_RGB32), false, -10, -10);
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), QString());
    EXPECT_EQ(grab(root, 4, 4).pixel(1, 1), kBackground);
}

TEST_F(DesktopX11Test, UnreadableBitmapShowsTheColourAndFails)
{
    const QString bad = writeFile(QStringLiteral("bad.bmp"), QByteArray("BM broken"));
    setDesktop(QStringLiteral("1"), QString(), QString());
    EXPECT_FALSE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, bad, 3));
    expectRootPixmap(QImage(1, 1, QImage::Format_RGB32), false, -10, -10);
}

} // namespace
