// A picture handed to QPCommand becomes the root window's background on a real X server:
// the real qp saves it, the x11 desktop backend shows it.
#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "list/list_entry.h"
#include "platform/screen_metrics.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"

#include <QAction>
#include <QImage>
#include <QRadioButton>
#include <QTransform>
#include <memory>
#include <optional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

using namespace testing_support;

constexpr QRgb kBackground = kDesktopBackground;

using Mode = list::EntryMode;

class WallpaperApplicationX11Test : public X11DesktopTest<Form1Test>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(X11DesktopTest::SetUp());
        startKaleidon();
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        ASSERT_EQ(QSize(m.widthPixels, m.heightPixels), screen);
        // Whole twips per pixel keep the placement arithmetic exact for the sizes below.
        ASSERT_EQ(m.twipsPerPixelX, 15);
        ASSERT_EQ(m.twipsPerPixelY, 15);
    }

    void changeTo(const QString &picture, const QString &rotation = QStringLiteral("N"))
    {
        QString command = changer::wallpaperCommand(picture, rotation, state().WindowsDir)
                + QStringLiteral("[ChangeWall]");
        form().wallpaper().QPCommand(command);
    }

    QString desktopValue(const char *name)
    {
        return registryValue(kDesktopKey, QLatin1String(name));
    }

    // Whether a mapped window (the viewer's, the tray's) covers this point of the root.
    bool covered(int x, int y)
    {
        Window r = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display.get(), root, &r, &parent, &children, &count) == 0)
            return true;
        bool hit = false;
        for (unsigned i = 0; i < count && !hit; ++i) {
            XWindowAttributes a{};
            hit = XGetWindowAttributes(display.get(), children[i], &a) != 0
                    && a.map_state == IsViewable && x >= a.x && y >= a.y
                    && x < a.x + a.width + 2 * a.border_width
                    && y < a.y + a.height + 2 * a.border_width;
        }
        if (children)
            XFree(children);
        return hit;
    }

    // The root window itself shows the colour of its background pixmap where no window is.
    void expectRootWindowPixel(int x, int y, QRgb expected)
    {
        if (covered(x, y))
            return;
        const QImage shown = grab(root, x + 1, y + 1);
        EXPECT_EQ(shown.pixel(x, y), expected) << "root window at " << x << "," << y;
    }
};

// An entry of the table below: the picture (as written, before the turn), its mode and
// turn, the assigned position, and the origin where it must land.
struct ModeCase
{
    const char *what;
    Mode mode;
    const char *rotation;
    int width;
    int height;
    int16_t modeX;
    int16_t posX;
    int16_t modeY;
    int16_t posY;
    int x;
    int y;
};

TEST_F(WallpaperApplicationX11Test, EachModeLandsOnTheRootWhereItShould)
{
    const int w = screen.width();
    const int h = screen.height();
    // clang-format off
    const ModeCase cases[] = {
        {"centred", Mode::Center, "N", 400, 300, 0, 0, 0, 0, (w - 400) / 2, (h - 300) / 2},
        {"tiled", Mode::Tile, "N", 300, 200, 0, 0, 0, 0, (w - 300) / 2, (h - 200) / 2},
        {"assigned: right edge 100 from the right, top edge 50", Mode::Assigned, "N", 320, 240,
         2, 100, 1, 50, w - 320 - 100, 50},
        {"turned left, centred", Mode::Center, "L", 400, 200, 0, 0, 0, 0, (w - 200) / 2,
         (h - 400) / 2},
    };
    // clang-format on
    int n = 0;
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.what);
        setEntryMode(c.mode, c.modeX, c.posX, c.modeY, c.posY);
        changeTo(writeCornerPicture(QStringLiteral("picture%1.png").arg(++n), c.width, c.height),
                 QLatin1String(c.rotation));
        EXPECT_EQ(desktopValue("TileWallpaper"),
                  c.mode == Mode::Tile ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(desktopValue("WallpaperOriginX"), QString::number(c.x));
        EXPECT_EQ(desktopValue("WallpaperOriginY"), QString::number(c.y));
        EXPECT_EQ(desktopValue("Wallpaper"), form().wallpaper().savedBitmapPath());
        QImage shown = cornerPicture(c.width, c.height);
        if (QLatin1String(c.rotation) == QLatin1String("L"))
            shown = shown.transformed(QTransform().rotate(-90));
        expectRootPixmap(shown, c.mode == Mode::Tile, c.x, c.y, 3);
    }
    // The root window itself shows the last one, turned: its top-right corner at the top left.
    const int cx = (w - 200) / 2;
    const int cy = (h - 400) / 2;
    expectRootWindowPixel(cx + 5, cy + 5, kTopRight.rgb());
    expectRootWindowPixel(cx + 195, cy + 395, kBottomLeft.rgb());
    expectRootWindowPixel(cx - 5, cy + 5, kBackground);
}

TEST_F(WallpaperApplicationX11Test, RemoveWallPaperLeavesTheColourAndTheValues)
{
    setEntryMode(Mode::Assigned, 1, 60, 2, 70);
    changeTo(writeCornerPicture(QStringLiteral("p.png"), 120, 80));
    const QString x = desktopValue("WallpaperOriginX");
    const QString y = desktopValue("WallpaperOriginY");
    ASSERT_EQ(x, QStringLiteral("60"));
    ASSERT_EQ(y, QString::number(screen.height() - 80 - 70));
    expectRootPixmap(cornerPicture(120, 80), false, 60, screen.height() - 150, 3);

    controls().RemoveWallPaper->trigger();
    expectRootPixmap(cornerPicture(1, 1), false, -10, -10, 3);
    expectRootWindowPixel(65, screen.height() - 110, kBackground);
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), x);
    EXPECT_EQ(desktopValue("WallpaperOriginY"), y);
}

TEST_F(WallpaperApplicationX11Test, ASecondChangeFreesTheFirstPixmap)
{
    setEntryMode(Mode::Tile);
    changeTo(writeCornerPicture(QStringLiteral("a.png"), 64, 64));
    const auto first = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(first);
    EXPECT_TRUE(pixmapAlive(*first));

    setEntryMode(Mode::Center);
    changeTo(writeCornerPicture(QStringLiteral("b.png"), 100, 50));
    const auto second = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_TRUE(pixmapAlive(*second));
    EXPECT_FALSE(pixmapAlive(*first));
    expectRootPixmap(cornerPicture(100, 50), false, (screen.width() - 100) / 2,
                     (screen.height() - 50) / 2, 3);
}

} // namespace
