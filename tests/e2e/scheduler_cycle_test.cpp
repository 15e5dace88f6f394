// The real program on a real X server: a one-second interval cycles the root window's
// wallpaper through the list by itself, and a termination signal gives the desktop back.
#include "changer/qp_link.h"
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "support/test_environment.h"
#include "support/wait_for.h"
#include "support/x11_root.h"

#include <QProcess>
#include <csignal>
#include <memory>
#include <optional>

namespace {

using testing_support::waitFor;

const QString kDesktopKey = QStringLiteral("Control Panel\\desktop");
constexpr QRgb kColours[] = {0xffc01010, 0xff10c010, 0xff1010c0};
// The desktop's own wallpaper before the program starts, set as another setter would.
constexpr QRgb kOwnWallpaper = 0xff304050;

class SchedulerCycleTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        display_ = testing_support::openDisplay();
        ASSERT_TRUE(display_) << "no X server on $DISPLAY";
        xErrors_ = std::make_unique<testing_support::XErrorCounter>();
        platform::RegistryStore store;
        ASSERT_TRUE(store.setValue(QStringLiteral("Software\\Kaleidon\\Platform"),
                                   QStringLiteral("DesktopBackend"), QStringLiteral("x11")));
        ASSERT_TRUE(store.setValue(QStringLiteral("Control Panel\\Colors"),
                                   QStringLiteral("Background"), QStringLiteral("10 20 30")));
        ASSERT_TRUE(
                store.setValue(kDesktopKey, QStringLiteral("Wallpaper"), QStringLiteral("(None)")));
        ASSERT_TRUE(
                store.setValue(kDesktopKey, QStringLiteral("TileWallpaper"), QStringLiteral("0")));
        ownPixmap_ = testing_support::showRootWallpaper(display_.get(), kOwnWallpaper);
    }

    void TearDown() override
    {
        if (kaleidon_.state() != QProcess::NotRunning) {
            kaleidon_.kill();
            kaleidon_.waitForFinished(5000);
        }
        // The viewers the program started are not our children.
        changer::QpLink().quitAllViewers();
        if (display_ && ownPixmap_ != 0)
            testing_support::hideRootWallpaper(display_.get(), ownPixmap_);
        display_.reset();
        xErrors_.reset();
        KaleidonTest::TearDown();
    }

    std::optional<QRgb> rootMiddle()
    {
        return testing_support::rootMiddlePixel(display_.get(), *xErrors_);
    }

    testing_support::DisplayPtr display_;
    std::unique_ptr<testing_support::XErrorCounter> xErrors_;
    QProcess kaleidon_;
    Pixmap ownPixmap_ = 0;
};

TEST_F(SchedulerCycleTest, OneSecondIntervalCyclesTheRootWallpaperAndSigtermRestoresIt)
{
    QStringList list{QStringLiteral("Kaleidon")};
    for (int i = 0; i < 3; ++i)
        list << QStringLiteral("TN ")
                        + writeColourPicture(QStringLiteral("p%1.png").arg(i), 16, 16,
                                             QColor(kColours[i]));
    ASSERT_TRUE(platform::writeTextFile(path(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt")), list));
    const QStringList settings{
            QStringLiteral("Kaleidon"),    QStringLiteral("CHANGE=時間で自動切り替え(&H)"),
            QStringLiteral("TIMER=1"),     QStringLiteral("INTERVAL=秒で切り替え"),
            QStringLiteral("RANDOM=OFF"),  QStringLiteral("STARTCHG=OFF"),
            QStringLiteral("NOTROTATE=ON")};
    const QString settingsPath = path(QStringLiteral("Kaleidon.ini"));
    ASSERT_TRUE(platform::writeTextFile(settingsPath, settings));
    const QByteArray settingsBefore = readFile(settingsPath);

    kaleidon_.setWorkingDirectory(workDir());
    kaleidon_.setProcessChannelMode(QProcess::ForwardedChannels);
    kaleidon_.start(testing_support::binDir() + QStringLiteral("/kaleidon"), {});
    ASSERT_TRUE(kaleidon_.waitForStarted(10000));

    // Each colour in list order, starting after the current entry 0 (what the root showed
    // before the first change is left out).
    const QList<QRgb> colours(std::begin(kColours), std::end(kColours));
    QList<QRgb> seen;
    const bool cycled = waitFor(
            [&] {
                const std::optional<QRgb> pixel = rootMiddle();
                if (pixel && colours.contains(*pixel) && (seen.isEmpty() || seen.last() != *pixel))
                    seen << *pixel;
                return seen.size() >= 4;
            },
            60000);
    ASSERT_TRUE(cycled) << "changes seen: " << seen.size();
    EXPECT_EQ(seen, (QList<QRgb>{kColours[1], kColours[2], kColours[0], kColours[1]}));
    EXPECT_EQ(kaleidon_.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(kaleidon_.processId()), SIGTERM);
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_EQ(kaleidon_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kaleidon_.exitCode(), 0);

    // The desktop's own wallpaper comes back, not the registry's colour.
    EXPECT_EQ(rootMiddle(), std::optional<QRgb>(kOwnWallpaper));
    platform::RegistryStore store;
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("TileWallpaper")), QStringLiteral("0"));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("WallpaperOriginX")), QString());
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("WallpaperOriginY")), QString());
    const QByteArray settingsAfter = readFile(settingsPath);
    EXPECT_NE(settingsAfter, settingsBefore);
    EXPECT_TRUE(settingsAfter.contains("NEXTWP="));
    EXPECT_TRUE(settingsAfter.contains("TIMER=1\r\n"));
}

} // namespace
