// The Plasma shell on an X server of the test's own: the root shows the user's picture
// first, then the pictures Kaleidon composed (a centred entry, a tiled one), and the
// user's picture again once Kaleidon has quit. (The shell, built on Qt 5, sees a single
// screen on Xvfb even with two RandR monitors: monitors are tested with XFCE and GNOME.)
#include "support/desktop_pixels.h"
#include "support/desktop_screenshots.h"
#include "support/plasma_shell.h"
#include "support/wait_for.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/shell_desktop_test.h"

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;

const QRect kScreen(0, 0, 800, 600);
// The panel along the bottom.
const QRect kPanel(0, 520, 800, 80);

class PlasmaShellDesktopTest : public ShellDesktopTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDesktopTest::SetUp());
        startDisplay({kScreen});
        if (HasFatalFailure())
            return;
        const QString failure = shell_.start(path(QStringLiteral("plasmashell.log")));
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        showUserPicture();
    }

    // The user's picture, scaled and cut to fill the screen; the shell writes it to its
    // configuration, where Kaleidon finds it.
    void showUserPicture()
    {
        const QString uri = QUrl::fromLocalFile(writeUserPicture()).toString();
        const QString script = QStringLiteral("var all = desktops();"
                                              "for (var i = 0; i < all.length; ++i) {"
                                              "    var d = all[i];"
                                              "    d.wallpaperPlugin = 'org.kde.image';"
                                              "    d.currentConfigGroup = ['Wallpaper', "
                                              "'org.kde.image', 'General'];"
                                              "    d.writeConfig('Image', '%1');"
                                              "    d.writeConfig('FillMode', 2);"
                                              "}"
                                              "print(all.length);");
        ASSERT_FALSE(shell_.evaluate(script.arg(uri)).isEmpty());
        const QString config
                = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc");
        ASSERT_TRUE(waitFor([&] { return readFile(config).contains("user.png"); }))
                << "the shell did not keep the user's picture";
    }

    void expectUserPicture(const QImage &shown)
    {
        for (const QPoint p : {kScreen.center(), kScreen.topLeft(), kScreen.topRight()})
            EXPECT_TRUE(nearColour(shown.pixel(p), kUserPicture))
                    << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);
    }

    PlasmaShell shell_;
};

TEST_F(PlasmaShellDesktopTest, TheShellDrawsThePicturesAndTheUsersAgainAtQuit)
{
    QImage shown;
    ASSERT_TRUE(screenShowsSoon(kScreen.center(), kUserPicture, shown))
            << "the shell does not show the user's picture";
    expectUserPicture(settledScreen());

    ASSERT_NO_FATAL_FAILURE(startWithTiledAndCentred(kRed));

    // The centred entry: in the middle, the colour around it.
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
    ASSERT_TRUE(screenShowsSoon(kScreen.center(), kRed, shown))
            << "the shell does not show the centred picture";
    // Once the fade has ended.
    EXPECT_TRUE(screenShowsSoon(QPoint(4, 4), kDesktopBackground, shown));
    shown = settledScreen();
    expectCentredPicture(shown, kScreen, QSize(100, 60), kRed, kDesktopBackground);

    // The tiled entry: tiles from where a centred one would sit.
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
    const QPoint corner(3, 3);
    ASSERT_TRUE(screenShowsSoon(corner, tiledPixel(tile_, kScreen, corner), shown))
            << "the shell does not show the tiled picture";
    EXPECT_TRUE(
            screenShowsSoon(kScreen.center(), tiledPixel(tile_, kScreen, kScreen.center()), shown));
    shown = settledScreen();
    expectTiledPicture(shown, kScreen, tile_, {kPanel});

    ASSERT_NO_FATAL_FAILURE(quitProgram());
    ASSERT_TRUE(screenShowsSoon(kScreen.center(), kUserPicture, shown))
            << "the shell does not show the user's picture again";
    expectUserPicture(settledScreen());
}

} // namespace
