// The real program on a real X server: a one-second interval cycles the root window's
// wallpaper through the list by itself, and a termination signal gives the desktop back.
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "support/registry_keys.h"
#include "support/wait_for.h"

#include <QProcess>
#include <csignal>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

namespace {

using testing_support::kDesktopKey;
using testing_support::waitFor;

constexpr QRgb kColours[] = {0xffc01010, 0xff10c010, 0xff1010c0};

class SchedulerCycleTest : public testing_support::RootWallpaperTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RootWallpaperTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(showOwnWallpaper());
        platform::RegistryStore store;
        ASSERT_TRUE(
                store.setValue(kDesktopKey, QStringLiteral("TileWallpaper"), QStringLiteral("0")));
    }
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

    ASSERT_NO_FATAL_FAILURE(startProgram(workDir()));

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
