// The desktops whose file manager draws the background, for real on an X server of the
// test's own: MATE's caja (from MATE's settings) and LXQt's pcmanfm-qt. The root shows
// the user's picture first, then Kaleidon's centred and tiled entries, and the user's
// picture again once Kaleidon has quit.
#include "platform/text_file.h"
#include "support/desktop_pixels.h"
#include "support/wait_for.h"

#include <QDir>
#include <QStandardPaths>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/shell_desktop_test.h"

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;
const QRect kScreen(0, 0, 800, 600);
// Caja puts its icons down the left edge; Kaleidon's icon window (no tray here) sits in
// the bottom-right corner.
constexpr int kIcons = 160;
const QRect kIconWindow(760, 560, 40, 40);

class FileManagerDesktopTest : public ShellDesktopTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDesktopTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startDisplay({kScreen}));
        display_ = openDisplay();
        ASSERT_TRUE(display_);
    }

    // Starts the desktop's program (skipping the test when it is not installed) and waits
    // until the root shows the user's picture; the program's desktop name goes to
    // Kaleidon, whose "auto" finds the backend by it.
    void startDesktop(const QString &desktop, const QString &program, const QStringList &arguments)
    {
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program.toStdString()
                         << " is not installed (scripts/deps.sh installs it)";
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        ASSERT_TRUE(desktop_.start(program, arguments, QProcessEnvironment::systemEnvironment(),
                                   path(program + QStringLiteral(".log"))));
        QImage shown;
        ASSERT_TRUE(showsSoon(kScreen.center(), kUserPicture, shown))
                << program.toStdString() << " does not show the user's picture";
    }

    QImage root()
    {
        return testing_support::grab(display_.get(), DefaultRootWindow(display_.get()), 800, 600);
    }

    bool showsSoon(QPoint p, QRgb colour, QImage &shown)
    {
        return waitFor([&] {
            shown = root();
            return !shown.isNull() && nearColour(shown.pixel(p), colour);
        });
    }

    // Kaleidon's centred and tiled entries drawn, and the user's picture after quit.
    void expectKaleidonsPicturesAndTheUsersAgain()
    {
        const QString red = writeColourPicture(QStringLiteral("red.png"), 100, 60, QColor(kRed));
        const QImage tile = coordinatePicture(40, 30);
        const QString tiled = path(QStringLiteral("tile.png"));
        ASSERT_TRUE(tile.save(tiled));
        ASSERT_NO_FATAL_FAILURE(
                startProgramWith({QStringLiteral("TN ") + tiled, QStringLiteral("CN ") + red}));

        QImage shown;
        ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
        ASSERT_TRUE(showsSoon(kScreen.center(), kRed, shown))
                << "the desktop does not show the centred picture";
        EXPECT_TRUE(showsSoon(QPoint(795, 4), kDesktopBackground, shown));
        const QRect picture(350, 270, 100, 60);
        for (const QPoint p : {picture.topLeft(), picture.bottomRight()})
            EXPECT_TRUE(nearColour(shown.pixel(p), kRed)) << p.x() << "," << p.y();
        for (const QPoint p : {picture.topLeft() - QPoint(1, 0),
                               picture.bottomRight() + QPoint(1, 1), QPoint(700, 500)})
            EXPECT_TRUE(nearColour(shown.pixel(p), kDesktopBackground))
                    << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);

        ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
        const auto tiledPixel = [&tile](QPoint p) {
            return desktopPixel(tile, true, (800 - 40) / 2, (600 - 30) / 2, 0, p.x(), p.y());
        };
        const QPoint probe(795, 4);
        ASSERT_TRUE(showsSoon(probe, tiledPixel(probe), shown))
                << "the desktop does not show the tiled picture";
        EXPECT_TRUE(showsSoon(kScreen.center(), tiledPixel(kScreen.center()), shown));
        int wrong = 0;
        for (int y = 0; y < 600 && wrong < 5; y += 7)
            for (int x = kIcons; x < 800 && wrong < 5; x += 11)
                if (!kIconWindow.contains(x, y)
                    && !nearColour(shown.pixel(x, y), tiledPixel(QPoint(x, y)))) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                                  << shown.pixel(x, y) << ", expected " << tiledPixel(QPoint(x, y));
                }

        ASSERT_NO_FATAL_FAILURE(quitProgram());
        EXPECT_TRUE(showsSoon(kScreen.center(), kUserPicture, shown))
                << "the desktop does not show the user's picture again";
        EXPECT_TRUE(nearColour(shown.pixel(795, 4), kUserPicture))
                << std::hex << shown.pixel(795, 4);
    }

    ChildProcess desktop_;
    DisplayPtr display_;
};

TEST_F(FileManagerDesktopTest, MateCajaDrawsKaleidonsPicturesAndTheUsersAgainAtQuit)
{
    const QString schema = QStringLiteral("org.mate.background");
    for (const auto &[key, value] :
         {std::pair{QStringLiteral("picture-filename"), writeUserPicture()},
          std::pair{QStringLiteral("picture-options"), QStringLiteral("stretched")}})
        ASSERT_TRUE(
                runTool(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value}));
    ASSERT_NO_FATAL_FAILURE(
            startDesktop(QStringLiteral("MATE"), QStringLiteral("caja"),
                         {QStringLiteral("-n"), QStringLiteral("--force-desktop")}));
    expectKaleidonsPicturesAndTheUsersAgain();
}

TEST_F(FileManagerDesktopTest, LxqtPcmanfmDrawsKaleidonsPicturesAndTheUsersAgainAtQuit)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/pcmanfm-qt/lxqt");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(platform::writeTextFile(folder + QStringLiteral("/settings.conf"),
                                        {QStringLiteral("[Desktop]"),
                                         QStringLiteral("Wallpaper=") + writeUserPicture(),
                                         QStringLiteral("WallpaperMode=stretch")}));
    ASSERT_NO_FATAL_FAILURE(
            startDesktop(QStringLiteral("LXQt"), QStringLiteral("pcmanfm-qt"),
                         {QStringLiteral("--desktop"), QStringLiteral("--profile=lxqt")}));
    expectKaleidonsPicturesAndTheUsersAgain();
}

} // namespace
