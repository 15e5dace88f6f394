// What the real program gives back at quit on a real X server: a plain background colour
// with no root pixmap, and, with two programs of two folders on one desktop, each the
// picture it found before its first change.
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "support/registry_keys.h"

#include <QProcess>
#include <optional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

namespace {

using testing_support::Finished;
using testing_support::kDesktopKey;
using testing_support::runToEnd;
using testing_support::waitUntilServing;

constexpr QRgb kRed = 0xffc01010;
constexpr QRgb kPlainColour = 0xff336699;

class DesktopGiveBackTest : public testing_support::RootWallpaperTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RootWallpaperTest::SetUp());
        program_ = testing_support::binDir() + QStringLiteral("/kaleidon");
    }

    void TearDown() override
    {
        if (second_.state() != QProcess::NotRunning) {
            second_.kill();
            second_.waitForFinished(10000);
        }
        if (plainBackground_)
            runToEnd(QStringLiteral("xsetroot"), {QStringLiteral("-def")}, workDir());
        RootWallpaperTest::TearDown();
    }

    // The root window's own pixel at its top-left corner, which no window covers.
    std::optional<QRgb> rootCorner()
    {
        return testing_support::readPixel(display.get(), root, 0, 0);
    }

    Finished command(const QString &option, const QString &folder)
    {
        return runToEnd(program_, {option}, folder);
    }

    QString program_;
    QProcess second_;
    bool plainBackground_ = false;
};

TEST_F(DesktopGiveBackTest, APlainBackgroundColourComesBackAtQuit)
{
    ASSERT_TRUE(platform::RegistryStore().setValue(kDesktopKey, QStringLiteral("Wallpaper"),
                                                   QStringLiteral("(None)")));
    // A desktop with a colour and no pixmap, as xsetroot leaves it.
    plainBackground_ = true;
    const Finished solid
            = runToEnd(QStringLiteral("xsetroot"),
                       {QStringLiteral("-solid"), QStringLiteral("#336699")}, workDir());
    ASSERT_EQ(solid.exitCode, 0) << solid.err.toStdString();
    XDeleteProperty(display.get(), root, XInternAtom(display.get(), "_XROOTPMAP_ID", False));
    XDeleteProperty(display.get(), root, XInternAtom(display.get(), "ESETROOT_PMAP_ID", False));
    XSync(display.get(), False);
    ASSERT_EQ(rootCorner(), std::optional<QRgb>(kPlainColour));

    writeFolder(workDir(), {kRed});
    ASSERT_NO_FATAL_FAILURE(startProgram(workDir()));
    ASSERT_TRUE(waitUntilServing(kaleidon_)) << "the program does not listen";
    const Finished next = command(QStringLiteral("--next"), workDir());
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    // The corner may be under the program's window while it runs: the picture shows the change.
    ASSERT_EQ(rootMiddle(), std::optional<QRgb>(kRed));

    const Finished quit = command(QStringLiteral("--quit"), workDir());
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_FALSE(rootPixmap("_XROOTPMAP_ID"));
    EXPECT_FALSE(rootPixmap("ESETROOT_PMAP_ID"));
    EXPECT_EQ(rootCorner(), std::optional<QRgb>(kPlainColour));
}

TEST_F(DesktopGiveBackTest, TwoProgramsEachGiveBackWhatTheyFound)
{
    ASSERT_NO_FATAL_FAILURE(showOwnWallpaper());
    const QString first = path(QStringLiteral("first"));
    const QString second = path(QStringLiteral("second"));
    writeFolder(first, {kRed});
    // The second folder's one picture is gone: its change fails.
    ASSERT_NO_FATAL_FAILURE(writeFolder(second, {}));
    ASSERT_TRUE(
            platform::writeTextFile(second + QStringLiteral("/Kaleidon壁紙ﾘｽﾄ.txt"),
                                    {QStringLiteral("Kaleidon"),
                                     QStringLiteral("TN ") + path(QStringLiteral("gone.png"))}));

    ASSERT_NO_FATAL_FAILURE(startProgram(first));
    ASSERT_TRUE(waitUntilServing(kaleidon_)) << "the first program does not listen";
    const Finished firstNext = command(QStringLiteral("--next"), first);
    ASSERT_EQ(firstNext.exitCode, 0) << firstNext.err.toStdString();
    ASSERT_EQ(rootMiddle(), std::optional<QRgb>(kRed));
    const std::optional<Pixmap> firstPixmap = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(firstPixmap);

    second_.setProcessChannelMode(QProcess::ForwardedChannels);
    second_.setWorkingDirectory(second);
    second_.start(program_, {});
    ASSERT_TRUE(second_.waitForStarted(10000));
    ASSERT_TRUE(waitUntilServing(second_)) << "the second program does not listen";
    const Finished secondNext = command(QStringLiteral("--next"), second);
    EXPECT_EQ(secondNext.exitCode, 1);
    EXPECT_TRUE(secondNext.err.contains(QStringLiteral("--next が失敗しました: ﾋﾞｭｰｱが")))
            << secondNext.err.toStdString();

    // The second gives back the first one's picture, which it found there.
    const Finished secondQuit = command(QStringLiteral("--quit"), second);
    EXPECT_EQ(secondQuit.exitCode, 0) << secondQuit.err.toStdString();
    ASSERT_TRUE(second_.waitForFinished(30000));
    EXPECT_EQ(rootPixmap("_XROOTPMAP_ID"), firstPixmap);
    EXPECT_EQ(rootMiddle(), std::optional<QRgb>(kRed));

    // The first gives back the desktop's own.
    const Finished firstQuit = command(QStringLiteral("--quit"), first);
    EXPECT_EQ(firstQuit.exitCode, 0) << firstQuit.err.toStdString();
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_EQ(rootPixmap("_XROOTPMAP_ID"), std::optional<Pixmap>(ownPixmap_));
    EXPECT_EQ(rootPixmap("ESETROOT_PMAP_ID"), std::optional<Pixmap>(ownPixmap_));
    EXPECT_EQ(rootMiddle(), std::optional<QRgb>(kOwnWallpaper));
    EXPECT_FALSE(pixmapAlive(*firstPixmap));
}

} // namespace
