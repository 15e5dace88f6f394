// Faults from outside while the real program cycles the wallpaper every second on a
// real X server with the real viewer: the viewer killed or hung, the X server gone, the
// program killed while it writes, its folder read-only or full. Each time nothing the
// program keeps may be lost or left half-written.
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "support/desktop_sessions.h"
#include "support/registry_keys.h"
#include "support/viewer_probe.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <optional>
#include <sys/mount.h>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
const QString kSettingsName = QStringLiteral("Kaleidon.ini");

// A settings file is whole when it has its first line, every key a quit writes and
// ends with a line end.
bool wholeSettings(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (!text.startsWith(QLatin1String("Kaleidon\r\n")) || !text.endsWith(QLatin1String("\r\n")))
        return false;
    for (const char *key : {"CHANGE=", "TIMER=", "INTERVAL=", "NEXTWP=", "INDEX=", "RANDOM=",
                            "STARTCHG=", "NOTROTATE=", "POSX=", "LISTFILE=", "LARRAY="})
        if (!text.contains(QLatin1String("\r\n") + QLatin1String(key)))
            return false;
    return true;
}

class FaultInjectionTest : public RootWallpaperTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RootWallpaperTest::SetUp());
        appDir_ = workDir();
    }

    void TearDown() override
    {
        stopProgram();
        // The viewers the program started are not our children; a hung one is woken.
        for (const qint64 viewer : runningViewers()) {
            ::kill(static_cast<pid_t>(viewer), SIGCONT);
            ::kill(static_cast<pid_t>(viewer), SIGKILL);
        }
        if (mounted_)
            ::umount2(QFile::encodeName(appDir_).constData(), MNT_DETACH);
        RootWallpaperTest::TearDown();
    }

    // A small folder of its own for the program (a tmpfs), so it can be made read-only
    // or full; false when this system does not let the test mount one.
    bool mountAppFolder(qint64 bytes)
    {
        appDir_ = path(QStringLiteral("app"));
        QDir().mkpath(appDir_);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", QFile::encodeName(appDir_).constData(), "tmpfs", 0,
                           options.constData())
                == 0;
        return mounted_;
    }
    bool remountReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(appDir_).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr)
                == 0;
    }

    // A list of `pictures` flat-coloured pictures (kept outside the program's folder),
    // the first `entries` entries of it cycling through them, and timed one-second
    // settings that change at start-up.
    void writeCycle(int pictures, int entries = 0)
    {
        QStringList list{QStringLiteral("Kaleidon")};
        for (int i = 0; i < pictures; ++i)
            pictures_ << writeColourPicture(QStringLiteral("p%1.png").arg(i), 16, 16,
                                            QColor::fromHsv(i * 360 / pictures, 200, 200));
        for (int i = 0; i < std::max(entries, pictures); ++i)
            list << QStringLiteral("TN ") + pictures_[i % pictures];
        ASSERT_TRUE(platform::writeTextFile(appDir_ + QLatin1Char('/') + kListName, list));
        const QStringList settings{
                QStringLiteral("Kaleidon"),    QStringLiteral("CHANGE=時間で自動切り替え(&H)"),
                QStringLiteral("TIMER=1"),     QStringLiteral("INTERVAL=秒で切り替え"),
                QStringLiteral("RANDOM=OFF"),  QStringLiteral("STARTCHG=ON"),
                QStringLiteral("NOTROTATE=ON")};
        ASSERT_TRUE(platform::writeTextFile(settingsPath(), settings));
    }

    QString settingsPath() const { return appDir_ + QLatin1Char('/') + kSettingsName; }
    QString listPath() const { return appDir_ + QLatin1Char('/') + kListName; }

    // Waits until the root window has shown `count` more wallpapers.
    bool waitForChanges(int count, int ms = 60000)
    {
        std::optional<Pixmap> last = rootPixmap("_XROOTPMAP_ID");
        int seen = 0;
        return waitFor(
                       [&] {
                           const std::optional<Pixmap> now = rootPixmap("_XROOTPMAP_ID");
                           if (now && now != last) {
                               last = now;
                               ++seen;
                           }
                           return seen >= count || kaleidon_.state() == QProcess::NotRunning;
                       },
                       ms)
                && seen >= count;
    }

    // Asks the program to end as a logout does; true when it ended within `ms`.
    bool terminate(int ms = 30000)
    {
        ::kill(static_cast<pid_t>(kaleidon_.processId()), SIGTERM);
        return kaleidon_.waitForFinished(ms);
    }

    QString appDir_;
    bool mounted_ = false;
    QStringList pictures_;
};

TEST_F(FaultInjectionTest, ViewerKilledMidCycleIsReplacedByTheNextChange)
{
    writeCycle(3);
    startProgram(appDir_);
    ASSERT_TRUE(waitForChanges(2));
    for (int round = 0; round < 2; ++round) {
        const QList<qint64> viewers = runningViewers();
        ASSERT_EQ(viewers.size(), 1);
        ASSERT_EQ(::kill(static_cast<pid_t>(viewers.front()), SIGKILL), 0);
        EXPECT_TRUE(waitForChanges(2)) << "no change after the viewer was killed";
        EXPECT_TRUE(waitFor([&] {
            return runningViewers().size() == 1 && runningViewers().front() != viewers.front();
        }));
    }
    ASSERT_TRUE(terminate());
    EXPECT_EQ(kaleidon_.exitCode(), 0);
    EXPECT_TRUE(wholeSettings(readFile(settingsPath())));
}

TEST_F(FaultInjectionTest, HungViewerDoesNotHoldBackATerminationSignal)
{
    writeCycle(3);
    startProgram(appDir_);
    ASSERT_TRUE(waitForChanges(1));
    const QList<qint64> viewers = runningViewers();
    ASSERT_EQ(viewers.size(), 1);
    ASSERT_EQ(::kill(static_cast<pid_t>(viewers.front()), SIGSTOP), 0);
    // Time for the next change to begin its wait on the hung viewer; the signal must end
    // that wait, whenever it comes.
    runEventsFor(1500);
    const QByteArray before = readFile(settingsPath());
    // Shorter than one link timeout (30 s): the wait gave way.
    ASSERT_TRUE(terminate(20000)) << "still running 20 s after SIGTERM";
    EXPECT_EQ(kaleidon_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kaleidon_.exitCode(), 0);
    const QByteArray after = readFile(settingsPath());
    EXPECT_NE(after, before);
    EXPECT_TRUE(wholeSettings(after));
}

TEST_F(FaultInjectionTest, XServerGoneEndsTheProgramWithItsSettingsWritten)
{
    // A display of its own, to take away.
    PrivateXServer xserver;
    ASSERT_TRUE(xserver.start(640, 480)) << "Xvfb did not start";

    writeCycle(3);
    const QByteArray before = readFile(settingsPath());
    kaleidon_.setProcessChannelMode(QProcess::SeparateChannels);
    startProgram(appDir_);
    // A change has been made on that display once the registry names the saved bitmap.
    ASSERT_TRUE(waitFor([] {
        return platform::RegistryStore()
                .value(kDesktopKey, QStringLiteral("Wallpaper"))
                .value_or(QString())
                .endsWith(QLatin1String("Qp_saved.bmp"));
    }));
    xserver.kill();

    ASSERT_TRUE(kaleidon_.waitForFinished(30000)) << "still running without its X server";
    const QByteArray after = readFile(settingsPath());
    EXPECT_NE(after, before);
    EXPECT_TRUE(wholeSettings(after)) << after.left(200).toStdString();
    EXPECT_TRUE(kaleidon_.readAllStandardError().contains("the display is gone"));
    // The desktop's registry values are given back as at a quit.
    EXPECT_EQ(platform::RegistryStore().value(kDesktopKey, QStringLiteral("Wallpaper")),
              std::optional<QString>(QStringLiteral("(None)")));
}

TEST_F(FaultInjectionTest, KillDuringTheQuitsWritesLeavesEveryFileOldOrNewAndWhole)
{
    writeCycle(3, 32767);
    const QByteArray list = readFile(listPath());
    QByteArray settings = readFile(settingsPath());
    const QString store
            = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kaleidon/user.reg");
    int newSettings = 0;
    // The kill lands at a different moment of the writes each time, the last not at all.
    for (const int delay : {0, 3, 10, 30, 60, -1}) {
        startProgram(appDir_);
        ASSERT_TRUE(waitForChanges(1)) << "delay " << delay;
        ::kill(static_cast<pid_t>(kaleidon_.processId()), SIGTERM);
        if (delay >= 0) {
            QThread::msleep(static_cast<unsigned long>(delay));
            ::kill(static_cast<pid_t>(kaleidon_.processId()), SIGKILL);
        }
        ASSERT_TRUE(kaleidon_.waitForFinished(30000));
        const QByteArray now = readFile(settingsPath());
        EXPECT_TRUE(now == settings || wholeSettings(now)) << "delay " << delay;
        newSettings += now != settings ? 1 : 0;
        settings = now;
        EXPECT_EQ(readFile(listPath()), list) << "delay " << delay;
        const QByteArray registry = readFile(store);
        EXPECT_TRUE(registry.startsWith("REGEDIT4") && registry.endsWith("\n")
                    && registry.contains("[HKEY_CURRENT_USER\\Control Panel\\desktop]"))
                << "delay " << delay;
        for (const qint64 viewer : runningViewers())
            ::kill(static_cast<pid_t>(viewer), SIGKILL);
        ASSERT_TRUE(waitFor([] { return runningViewers().isEmpty(); }));
    }
    EXPECT_GE(newSettings, 1);
}

enum class Unwritable { ReadOnly, Full };

void PrintTo(Unwritable how, std::ostream *out)
{
    *out << (how == Unwritable::ReadOnly ? "read-only" : "full");
}

class UnwritableFolderTest : public FaultInjectionTest,
                             public ::testing::WithParamInterface<Unwritable>
{
};

TEST_P(UnwritableFolderTest, IsReportedAndTheFilesStayWholeAndTheCycleGoesOn)
{
    if (!mountAppFolder(256 * 1024))
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): not tested";
    writeCycle(3);
    const QByteArray list = readFile(listPath());
    const QByteArray settings = readFile(settingsPath());
    if (GetParam() == Unwritable::ReadOnly) {
        ASSERT_TRUE(remountReadOnly());
    } else {
        QFile filler(appDir_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    kaleidon_.setProcessChannelMode(QProcess::SeparateChannels);
    startProgram(appDir_);
    EXPECT_TRUE(waitForChanges(3)) << "the cycle stopped";
    ASSERT_TRUE(terminate());
    EXPECT_EQ(kaleidon_.exitCode(), 0);
    // Told on standard error (no box waits for a user); the old files as they were.
    EXPECT_TRUE(kaleidon_.readAllStandardError().contains("設定ﾌｧｲﾙ保存エラー"));
    EXPECT_EQ(readFile(settingsPath()), settings);
    EXPECT_EQ(readFile(listPath()), list);
    const QStringList left = QDir(appDir_).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.size() <= 4) << left.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, UnwritableFolderTest,
                         ::testing::Values(Unwritable::ReadOnly, Unwritable::Full),
                         [](const auto &info) {
                             return info.param == Unwritable::ReadOnly ? "ReadOnly" : "Full";
                         });

} // namespace
