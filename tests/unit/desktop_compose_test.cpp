/*
 * Drives SystemParametersInfoA with SPI_SETDESKWALLPAPER under the "file" desktop backend and
 * checks the picture it composes into desktop.png in the Windows directory. Each test writes the
 * tiling flag, origins and background colour into the registry store and sets a wallpaper. It then
 * compares every screen pixel with the picture, tiled or placed once, over the expected
 * background. Further tests cover missing or damaged bitmaps, when the Wallpaper value is stored,
 * and refused actions and backends.
 */
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"
#include "platform/windows_directory.h"
#include "support/desktop_pixels.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"

#include <QDir>
#include <QImage>
#include <cmath>
#include <optional>

namespace {

using testing_support::kColorsKey;
using testing_support::kDesktopKey;
using testing_support::kPlatformKey;

// The colour the desktop shows in these tests whenever no valid Background value is set.
constexpr QRgb kTeal = 0xff008080;

using testing_support::coordinatePicture;

class DesktopComposeTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        // The store's file follows the test's own XDG_CONFIG_HOME, set just now.
        store = platform::RegistryStore();
        // Selects the backend that writes desktop.png, which desktop() reads back.
        ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                                   QStringLiteral("file")));
        // The composed picture covers the primary screen, so its size is the expected desktop
        // size; an empty screen would make every comparison meaningless.
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        screen = QSize(m.widthPixels, m.heightPixels);
        ASSERT_FALSE(screen.isEmpty());
    }

    // Values are stored as text, so tests can pass blanks, signs and words unchanged.
    void setDesktop(const QString &tile, const QString &x, const QString &y)
    {
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("TileWallpaper"), tile));
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("WallpaperOriginX"), x));
        ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("WallpaperOriginY"), y));
    }

    QString savePicture(const QImage &picture)
    {
        // Every call overwrites the same file name.
        const QString file = path(QStringLiteral("Qp_saved.bmp"));
        EXPECT_TRUE(picture.save(file, "BMP"));
        return file;
    }

    static QImage desktop()
    {
        // A missing file gives a null image, whose size then fails the assertion in expectDesktop.
        return QImage(QDir(platform::windowsDirectory()).filePath(QStringLiteral("desktop.png")))
                .convertToFormat(QImage::Format_RGB32);
    }

    // Compares every screen pixel with the picture tiled from, or drawn once at, the origin.
    void expectDesktop(const QImage &picture, bool tiled, int ox, int oy, QRgb background)
    {
        const QImage shown = desktop();
        ASSERT_EQ(shown.size(), screen);
        testing_support::expectDesktopPixels(shown, picture, tiled, ox, oy, background);
    }

    // Replaced in SetUp; this path only gives the member a value before then.
    platform::RegistryStore store{QStringLiteral("/nonexistent/user.reg")};
    QSize screen;
};

TEST_F(DesktopComposeTest, PlacesThePictureByTheDesktopValues)
{
    const QImage small = coordinatePicture(37, 23);
    // Centring rounds half pixels to nearest: on a 1366-wide screen, (1366-37)/2 = 664.5 becomes
    // 664 under the default round-to-even mode.
    const int cx = static_cast<int>(std::nearbyint((screen.width() - 37) / 2.0));
    const int cy = static_cast<int>(std::nearbyint((screen.height() - 23) / 2.0));
    struct Case
    {
        const char *what;
        QString tile, x, y;
        bool tiled;
        int ox, oy;
    };
    // Only the exact tile value "1" tiles. Each origin is read on its own axis, and empty or
    // non-numeric text means 0 when tiled but centres that axis when drawn once. Surrounding
    // blanks and a plus sign are accepted.
    const Case cases[] = {
            {"tiled from an origin", "1", "5", "-7", true, 5, -7},
            {"tiled from a far origin", "1", "-1000", "2003", true, -1000, 2003},
            {"tiled, empty origin is 0", "1", "", "", true, 0, 0},
            {"tiled, non-numeric origin is 0", "1", "abc", "12x", true, 0, 0},
            {"centred", "0", "", "", false, cx, cy},
            {"non-numeric origin centres", "0", "left", " ", false, cx, cy},
            {"one axis assigned, the other centred", "0", "30", "", false, 30, cy},
            {"assigned origin", "0", "30", "40", false, 30, 40},
            {"assigned origin with blanks", "0", " 30 ", "+40", false, 30, 40},
            {"-1 origin, the left column cut off", "0", "-1", "-1", false, -1, -1},
            {"partly past the bottom right", "0", QString::number(screen.width() - 10),
             QString::number(screen.height() - 5), false, screen.width() - 10, screen.height() - 5},
            {"wholly off the screen", "0", "-500", "100000", false, -500, 100000},
            {"tile value other than 1 draws once", "yes", "30", "40", false, 30, 40},
    };
    // One file serves every case; only the registry values change between calls.
    const QString file = savePicture(small);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setDesktop(c.tile, c.x, c.y);
        EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 0));
        expectDesktop(small, c.tiled, c.ox, c.oy, kTeal);
    }
}

TEST_F(DesktopComposeTest, PictureLargerThanTheScreenShowsItsMiddle)
{
    // 101 and 60 pixels larger: centred gives (w - (w+101))/2 = -50.5, rounded to -50, and -30
    // vertically.
    const QImage big = coordinatePicture(screen.width() + 101, screen.height() + 60);
    const QString file = savePicture(big);
    setDesktop(QStringLiteral("0"), QString(), QString());
    EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 0));
    expectDesktop(big, false, -50, -30, kTeal);

    // Tiling from a negative origin starts the first tile off-screen, so the screen begins 3 and 4
    // pixels into the picture.
    setDesktop(QStringLiteral("1"), QStringLiteral("-3"), QStringLiteral("-4"));
    EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 0));
    expectDesktop(big, true, -3, -4, kTeal);
}

TEST_F(DesktopComposeTest, UsesTheBackgroundColour)
{
    const QImage small = coordinatePicture(10, 10);
    const QString file = savePicture(small);
    setDesktop(QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("4"));
    struct Case
    {
        const char *what;
        std::optional<QString> value;
        QRgb expected;
    };
    // Background must be three blank-separated numbers from 0 to 255; anything else falls back to
    // teal.
    const Case cases[] = {
            {"set", QStringLiteral("10 20 30"), qRgb(10, 20, 30)},
            {"extra blanks", QStringLiteral(" 255  0 7 "), qRgb(255, 0, 7)},
            {"out of range", QStringLiteral("10 20 300"), kTeal},
            {"two numbers", QStringLiteral("10 20"), kTeal},
            {"words", QStringLiteral("red"), kTeal},
            {"empty", QString(), kTeal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case holds a value; the "empty" one stores an empty string.
        ASSERT_TRUE(store.setValue(kColorsKey, QStringLiteral("Background"), *c.value));
        EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 0));
        expectDesktop(small, false, 3, 4, c.expected);
    }
}

TEST_F(DesktopComposeTest, NoWallpaperShowsTheColourAlone)
{
    ASSERT_TRUE(store.setValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("1 2 3")));
    setDesktop(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
    // A 1x1 picture at -10,-10 never touches the screen, so every pixel must be the background.
    const QImage none(1, 1, QImage::Format_RGB32);
    // Both an empty name and "(None)" mean no wallpaper; with SPIF_UPDATEINIFILE the name is
    // stored as given.
    for (const QString &wallpaper : {QString(), QStringLiteral("(None)")}) {
        SCOPED_TRACE(wallpaper.toStdString());
        EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, wallpaper,
                                                    platform::SPIF_UPDATEINIFILE
                                                            | platform::SPIF_SENDCHANGE));
        expectDesktop(none, false, -10, -10, qRgb(1, 2, 3));
        EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), wallpaper);
    }
}

TEST_F(DesktopComposeTest, UnreadableBitmapShowsTheColourAndFails)
{
    // A working wallpaper is stored first, so the failures can be checked not to replace it.
    const QString good = savePicture(coordinatePicture(8, 8));
    setDesktop(QStringLiteral("1"), QString(), QString());
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, good,
                                                platform::SPIF_UPDATEINIFILE));

    QByteArray truncated = readFile(good);
    truncated.chop(20);
    // A missing file, bytes that begin like a BMP but are not one, a file missing its last 20
    // bytes, and a directory.
    const QString cases[] = {
            path(QStringLiteral("missing.bmp")),
            writeFile(QStringLiteral("garbage.bmp"), QByteArray("BM not really a bitmap")),
            writeFile(QStringLiteral("truncated.bmp"), truncated),
            workDir(),
    };
    const QImage none(1, 1, QImage::Format_RGB32);
    for (const QString &bad : cases) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, bad,
                                                     platform::SPIF_UPDATEINIFILE
                                                             | platform::SPIF_SENDCHANGE));
        // Background is never set in this test, so each failed call leaves teal over the whole
        // screen.
        expectDesktop(none, false, -10, -10, kTeal);
        // The value that still names a picture stays.
        EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), good);
    }
}

TEST_F(DesktopComposeTest, StoresTheWallpaperOnlyWhenAsked)
{
    const QString file = savePicture(coordinatePicture(8, 8));
    // A fresh store reports "(None)" before any wallpaper is set.
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    // SPIF_SENDCHANGE alone applies the picture but leaves the stored value.
    EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file,
                                                platform::SPIF_SENDCHANGE));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file,
                                                platform::SPIF_UPDATEINIFILE
                                                        | platform::SPIF_SENDCHANGE));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), file);
}

TEST_F(DesktopComposeTest, RefusesOtherActionsAndUnknownBackends)
{
    const QString file = savePicture(coordinatePicture(8, 8));
    // A different action code fails and changes neither the store nor the desktop file.
    EXPECT_FALSE(platform::SystemParametersInfoA(21, 0, file, platform::SPIF_UPDATEINIFILE));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    EXPECT_FALSE(QFile::exists(QDir(platform::windowsDirectory()).filePath("desktop.png")));

    // An unknown backend name makes the call fail before any picture is written.
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("gdi")));
    EXPECT_FALSE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 0));
    EXPECT_FALSE(QFile::exists(QDir(platform::windowsDirectory()).filePath("desktop.png")));
}

} // namespace
