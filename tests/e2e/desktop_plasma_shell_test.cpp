// The Plasma shell on an X server of the test's own: the root shows the user's picture
// first, then the pictures Kaleidon composed (a centred entry, a tiled one), and the
// user's picture again once Kaleidon has quit. (The shell, built on Qt 5, sees a single
// screen on Xvfb even with two RandR monitors: monitors are tested with XFCE and GNOME.)
#include "support/desktop_pixels.h"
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
// The panel along the bottom, the icon window above it.
constexpr int kPanel = 80;

class PlasmaShellDesktopTest : public ShellDesktopTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDesktopTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startDisplay({kScreen}));
        const QString failure = shell_.start(path(QStringLiteral("plasmashell.log")));
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        display_ = openDisplay();
        ASSERT_TRUE(display_);
        // The user's picture, scaled and cut to fill each monitor; the shell writes it to
        // its configuration, where Kaleidon finds it.
        const QString uri = QUrl::fromLocalFile(writeUserPicture()).toString();
        ASSERT_FALSE(shell_.evaluate(QStringLiteral("var all = desktops();"
                                                    "for (var i = 0; i < all.length; ++i) {"
                                                    "    var d = all[i];"
                                                    "    d.wallpaperPlugin = 'org.kde.image';"
                                                    "    d.currentConfigGroup = ['Wallpaper', "
                                                    "'org.kde.image', 'General'];"
                                                    "    d.writeConfig('Image', '%1');"
                                                    "    d.writeConfig('FillMode', 2);"
                                                    "}"
                                                    "print(all.length);")
                                             .arg(uri))
                             .isEmpty());
        const QString config
                = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc");
        ASSERT_TRUE(waitFor([&] { return readFile(config).contains("user.png"); }))
                << "the shell did not keep the user's picture";
    }

    // The root's pixels now.
    QImage root()
    {
        return testing_support::grab(display_.get(), DefaultRootWindow(display_.get()), 800, 600);
    }

    // Waits until the root shows the colour at the point (the shell fades pictures in).
    bool showsSoon(QPoint p, QRgb colour, QImage &shown)
    {
        return waitFor([&] {
            shown = root();
            return !shown.isNull() && nearColour(shown.pixel(p), colour);
        });
    }

    void expectUserPicture(const QImage &shown)
    {
        for (const QPoint p : {kScreen.center(), kScreen.topLeft(), kScreen.topRight()})
            EXPECT_TRUE(nearColour(shown.pixel(p), kUserPicture))
                    << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);
    }

    PlasmaShell shell_;
    DisplayPtr display_;
};

TEST_F(PlasmaShellDesktopTest, TheShellDrawsThePicturesAndTheUsersAgainAtQuit)
{
    QImage shown;
    ASSERT_TRUE(showsSoon(kScreen.center(), kUserPicture, shown))
            << "the shell does not show the user's picture";
    expectUserPicture(shown);

    const QString red = writeColourPicture(QStringLiteral("red.png"), 100, 60, QColor(kRed));
    const QImage tile = coordinatePicture(40, 30);
    const QString tiled = path(QStringLiteral("tile.png"));
    ASSERT_TRUE(tile.save(tiled));
    ASSERT_NO_FATAL_FAILURE(
            startProgramWith({QStringLiteral("TN ") + tiled, QStringLiteral("CN ") + red}));

    // The centred entry: in the middle, the colour around it.
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
    ASSERT_TRUE(showsSoon(kScreen.center(), kRed, shown))
            << "the shell does not show the centred picture";
    // Once the fade has ended.
    EXPECT_TRUE(showsSoon(QPoint(4, 4), kDesktopBackground, shown));
    const QRect picture(350, 270, 100, 60);
    for (const QPoint p : {picture.topLeft(), picture.bottomRight(), picture.center()})
        EXPECT_TRUE(nearColour(shown.pixel(p), kRed)) << p.x() << "," << p.y();
    for (const QPoint p :
         {picture.topLeft() - QPoint(1, 0), picture.bottomRight() + QPoint(1, 1), QPoint(795, 4)})
        EXPECT_TRUE(nearColour(shown.pixel(p), kDesktopBackground))
                << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);

    // The tiled entry: tiles from where a centred one would sit.
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
    const auto tiledPixel = [&tile](QPoint p) {
        return desktopPixel(tile, true, (800 - 40) / 2, (600 - 30) / 2, 0, p.x(), p.y());
    };
    const QPoint corner(3, 3);
    ASSERT_TRUE(showsSoon(corner, tiledPixel(corner), shown))
            << "the shell does not show the tiled picture";
    EXPECT_TRUE(showsSoon(kScreen.center(), tiledPixel(kScreen.center()), shown));
    int wrong = 0;
    for (int y = 0; y < kScreen.height() - kPanel && wrong < 5; y += 7)
        for (int x = 0; x < kScreen.width() && wrong < 5; x += 11)
            if (!nearColour(shown.pixel(x, y), tiledPixel(QPoint(x, y)))) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << shown.pixel(x, y) << ", expected " << tiledPixel(QPoint(x, y));
            }

    ASSERT_NO_FATAL_FAILURE(quitProgram());
    ASSERT_TRUE(showsSoon(kScreen.center(), kUserPicture, shown))
            << "the shell does not show the user's picture again";
    expectUserPicture(shown);
}

} // namespace
