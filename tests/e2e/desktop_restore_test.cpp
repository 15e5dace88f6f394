// The desktop's own wallpaper survives Kaleidon: a picture another tool set on the X root
// (feh, as many window-manager users have) is untouched by a start and quit, and comes
// back, the same pixmap, after Kaleidon changed the wallpaper.
#include "changer/scheduler.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"
#include "support/x11_root.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <X11/Xatom.h>

namespace {

using namespace testing_support;

class DesktopRestoreTest : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        // A fresh store: "auto", which finds the X display.
        setRegistryValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("auto"));
        display = openDisplay();
        ASSERT_TRUE(display) << "no X server on $DISPLAY";
        xErrors = std::make_unique<XErrorCounter>();
        screen = screenSize(display.get());

        QImage tile(48, 32, QImage::Format_RGB32);
        tile.fill(QColor(250, 160, 0));
        QPainter(&tile).fillRect(8, 8, 20, 10, QColor(30, 90, 200));
        const QString file = path(QStringLiteral("tile.png"));
        ASSERT_TRUE(tile.save(file, "PNG"));
        QProcess feh;
        feh.start(QStringLiteral("feh"),
                  {QStringLiteral("--no-fehbg"), QStringLiteral("--bg-tile"), file});
        ASSERT_TRUE(feh.waitForFinished(30000));
        ASSERT_EQ(feh.exitCode(), 0);
        fehPixmap = rootPixmap(display.get(), "_XROOTPMAP_ID");
        ASSERT_TRUE(fehPixmap);
        before = rootPicture();
        ASSERT_FALSE(before.isNull());
    }

    void TearDown() override
    {
        display.reset();
        xErrors.reset();
        SchedulerFixture::TearDown();
    }

    // What the root's background pixmap shows, all of it.
    QImage rootPicture()
    {
        const auto pixmap = rootPixmap(display.get(), "_XROOTPMAP_ID");
        return pixmap ? grab(display.get(), *pixmap, screen.width(), screen.height()) : QImage();
    }

    void expectFehsWallpaper()
    {
        EXPECT_EQ(rootPixmap(display.get(), "_XROOTPMAP_ID"), fehPixmap);
        EXPECT_EQ(rootPixmap(display.get(), "ESETROOT_PMAP_ID"), fehPixmap);
        EXPECT_TRUE(pixmapAlive(display.get(), *fehPixmap, *xErrors));
        EXPECT_TRUE(rootPicture() == before);
        // The root window itself shows it again (its top-left corner is clear of windows).
        EXPECT_TRUE(grab(display.get(), DefaultRootWindow(display.get()), 64, 64)
                    == before.copy(0, 0, 64, 64));
    }

    DisplayPtr display;
    std::unique_ptr<XErrorCounter> xErrors;
    QSize screen;
    std::optional<Pixmap> fehPixmap;
    QImage before;
};

TEST_F(DesktopRestoreTest, StartAndQuitLeaveAnotherToolsWallpaperAlone)
{
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));
    EXPECT_TRUE(form().close());
    // The store's "(None)" was put back in the registry, and nothing on the desktop.
    EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    expectFehsWallpaper();
}

TEST_F(DesktopRestoreTest, QuitAfterAChangeGivesTheSamePixmapBack)
{
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));
    form().scheduler().changeNow();
    const auto ours = rootPixmap(display.get(), "_XROOTPMAP_ID");
    ASSERT_TRUE(ours);
    ASSERT_NE(ours, fehPixmap);
    ASSERT_FALSE(rootPicture() == before);
    // The other tool's pixmap lives on while Kaleidon's is shown, also after a second change.
    EXPECT_TRUE(pixmapAlive(display.get(), *fehPixmap, *xErrors));
    form().scheduler().changeNow();
    const auto second = rootPixmap(display.get(), "_XROOTPMAP_ID");
    ASSERT_TRUE(second);
    EXPECT_FALSE(pixmapAlive(display.get(), *ours, *xErrors));
    EXPECT_TRUE(pixmapAlive(display.get(), *fehPixmap, *xErrors));

    EXPECT_TRUE(form().close());
    expectFehsWallpaper();
    EXPECT_FALSE(pixmapAlive(display.get(), *second, *xErrors));
}

} // namespace
