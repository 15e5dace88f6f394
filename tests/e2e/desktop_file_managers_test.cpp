// The desktops whose file manager draws the background, for real on an X server of the
// test's own: MATE's caja (from MATE's settings) and LXQt's pcmanfm-qt. The root shows
// the user's picture first, then Kaleidon's centred and tiled entries, and the user's
// picture again once Kaleidon has quit.
#include "platform/text_file.h"
#include "support/desktop_pixels.h"
#include "support/desktop_screenshots.h"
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
const QRect kIcons(0, 0, 160, 600);
const QRect kIconWindow(760, 560, 40, 40);

class FileManagerDesktopTest : public ShellDesktopTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDesktopTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startDisplay({kScreen}));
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
        ASSERT_TRUE(screenShowsSoon(kScreen.center(), kUserPicture, shown))
                << program.toStdString() << " does not show the user's picture";
    }

    // Kaleidon's centred and tiled entries drawn, and the user's picture after quit: each
    // step once the one before has passed.
    void expectKaleidonsPicturesAndTheUsersAgain()
    {
        using Step = void (FileManagerDesktopTest::*)();
        for (const Step step :
             {&FileManagerDesktopTest::startKaleidon, &FileManagerDesktopTest::expectCentredEntry,
              &FileManagerDesktopTest::expectTiledEntry,
              &FileManagerDesktopTest::expectTheUsersPictureAfterQuit}) {
            (this->*step)();
            if (HasFatalFailure())
                return;
        }
    }

    void startKaleidon() { startWithTiledAndCentred(kRed); }

    void expectTheUsersPictureAfterQuit()
    {
        ASSERT_NO_FATAL_FAILURE(quitProgram());
        QImage shown;
        EXPECT_TRUE(screenShowsSoon(kScreen.center(), kUserPicture, shown))
                << "the desktop does not show the user's picture again";
        shown = settledScreen();
        EXPECT_TRUE(nearColour(shown.pixel(795, 4), kUserPicture))
                << std::hex << shown.pixel(795, 4);
    }

    void expectCentredEntry()
    {
        ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
        QImage shown;
        ASSERT_TRUE(screenShowsSoon(kScreen.center(), kRed, shown))
                << "the desktop does not show the centred picture";
        EXPECT_TRUE(screenShowsSoon(QPoint(795, 4), kDesktopBackground, shown));
        shown = settledScreen();
        expectCentredPicture(shown, kScreen, QSize(100, 60), kRed, kDesktopBackground);
    }

    void expectTiledEntry()
    {
        ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
        QImage shown;
        const QPoint probe(795, 4);
        ASSERT_TRUE(screenShowsSoon(probe, tiledPixel(tile_, kScreen, probe), shown))
                << "the desktop does not show the tiled picture";
        EXPECT_TRUE(screenShowsSoon(kScreen.center(), tiledPixel(tile_, kScreen, kScreen.center()),
                                    shown));
        shown = settledScreen();
        expectTiledPicture(shown, kScreen, tile_, {kIcons, kIconWindow});
    }

    ChildProcess desktop_;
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
