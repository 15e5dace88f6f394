// The real program on a real X server, driven as a user drives it from a shell: a second
// start, --next, --show, --quit, the commands with nothing running, start at login, and
// the program installed into a prefix of its own.
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"
#include "support/x11_windows.h"

namespace {

using testing_support::Finished;
using testing_support::kPlatformKey;
using testing_support::runToEnd;
using testing_support::waitFor;

constexpr QRgb kRed = 0xffc01010;
constexpr QRgb kBlue = 0xff1010c0;

class InstanceTest : public testing_support::RootWallpaperTest
{
protected:
    void SetUp() override
    {
        RootWallpaperTest::SetUp();
        program_ = testing_support::binDir() + QStringLiteral("/kaleidon");
    }

    // Starts the program and waits until it serves other starts and commands.
    void start(const QString &program, const QStringList &arguments = {})
    {
        ASSERT_NO_FATAL_FAILURE(startProgram(workDir(), arguments, program));
        ASSERT_TRUE(testing_support::waitUntilServing(kaleidon_)) << "the program does not listen";
    }

    // The viewable windows whose _NET_WM_NAME the predicate accepts, anywhere in the tree.
    template<typename Accept>
    int viewableWindows(Accept accept)
    {
        xErrors->reset();
        const QStringList names = testing_support::viewableWindowNames(display.get());
        return static_cast<int>(std::count_if(names.begin(), names.end(), accept));
    }

    QString program_;
};

TEST_F(InstanceTest, ASecondStartOpensTheRunningOnesWindowAndAddsNoIcon)
{
    // An empty list: the window and the icon are all there is.
    writeFolder(workDir(), {});
    start(program_);

    const Finished second = runToEnd(program_, {}, workDir());
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("そのｳｨﾝﾄﾞｳを開きました。")))
            << second.out.toStdString();
    // The main window's title names the list file; the help window's and the icon's do not.
    EXPECT_TRUE(waitFor([&] {
        return viewableWindows([](const QString &name) {
                   return name.endsWith(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"));
               })
                == 1;
    })) << "the running Kaleidon did not open its window";
    EXPECT_EQ(
            viewableWindows([](const QString &name) { return name == QStringLiteral("Kaleidon"); }),
            1)
            << "one tray icon";
    EXPECT_EQ(kaleidon_.state(), QProcess::Running);

    const Finished next = runToEnd(program_, {QStringLiteral("--next")}, workDir());
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_TRUE(next.err.contains(QStringLiteral("--next が失敗しました: 壁紙ﾘｽﾄが空です。")))
            << next.err.toStdString();

    const Finished show = runToEnd(program_, {QStringLiteral("--show")}, workDir());
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
}

TEST_F(InstanceTest, NextChangesTheRootWallpaperAndQuitGivesTheDesktopBack)
{
    ASSERT_NO_FATAL_FAILURE(showOwnWallpaper());
    writeFolder(workDir(), {kRed, kBlue});
    const QString settingsPath = path(QStringLiteral("Kaleidon.ini"));
    start(program_);

    // Each --next returns with the next picture on the root already.
    const Finished first = runToEnd(program_, {QStringLiteral("--next")}, workDir());
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const std::optional<QRgb> shown = rootMiddle();
    ASSERT_TRUE(shown == kRed || shown == kBlue);
    const Finished second = runToEnd(program_, {QStringLiteral("--next")}, workDir());
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(rootMiddle(), std::optional<QRgb>(*shown == kRed ? kBlue : kRed));

    // A desktop that refuses the picture: the change is not reported as done.
    {
        platform::RegistryStore store;
        ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                                   QStringLiteral("command")));
        ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopCommand"),
                                   QStringLiteral("false %1")));
        const Finished refused = runToEnd(program_, {QStringLiteral("--next")}, workDir());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral(
                "--next が失敗しました: ﾃﾞｽｸﾄｯﾌﾟが新しい壁紙を受け付けませんでした。")))
                << refused.err.toStdString();
        ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                                   QStringLiteral("x11")));
    }

    // A picture that is gone: the change fails and says which one.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("p0.png"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("p1.png"))));
    const Finished missing = runToEnd(program_, {QStringLiteral("--next")}, workDir());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("--next が失敗しました: ﾋﾞｭｰｱが")))
            << missing.err.toStdString();

    EXPECT_FALSE(QFileInfo::exists(settingsPath));
    const Finished quit = runToEnd(program_, {QStringLiteral("--quit")}, workDir());
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_EQ(kaleidon_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kaleidon_.exitCode(), 0);
    EXPECT_EQ(rootMiddle(), std::optional<QRgb>(kOwnWallpaper));
    const QByteArray settings = readFile(settingsPath);
    EXPECT_TRUE(settings.startsWith("Kaleidon\r\n"));
    EXPECT_TRUE(settings.contains("NEXTWP="));
}

TEST_F(InstanceTest, CommandsThatComeAtOnceWaitTheirTurnAndEachChangesTheWallpaper)
{
    writeFolder(workDir(), {kRed, kBlue});
    // Each change the desktop takes leaves a line in the log.
    const QString log = path(QStringLiteral("changes.log"));
    platform::RegistryStore store;
    ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                               QStringLiteral("command")));
    ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopCommand"),
                               QStringLiteral("sh -c 'echo \"$1\" >> \"$0\"' '%1' %2")
                                       .arg(log, QStringLiteral("%1"))));
    start(program_);

    // As from a key held down: five at once, none refused.
    std::vector<std::unique_ptr<QProcess>> nexts;
    for (int i = 0; i < 5; ++i) {
        nexts.push_back(std::make_unique<QProcess>());
        nexts.back()->setWorkingDirectory(workDir());
        nexts.back()->start(program_, {QStringLiteral("--next")});
    }
    for (const auto &next : nexts) {
        ASSERT_TRUE(next->waitForFinished(120000));
        EXPECT_EQ(next->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(next->exitCode(), 0) << next->readAllStandardError().toStdString();
    }
    EXPECT_EQ(readFile(log).count('\n'), 5) << readFile(log).toStdString();

    const Finished quit = runToEnd(program_, {QStringLiteral("--quit")}, workDir());
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_EQ(kaleidon_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kaleidon_.exitCode(), 0);
}

TEST_F(InstanceTest, EveryCommandWithNothingRunningSaysSo)
{
    for (const QString &option :
         {QStringLiteral("--next"), QStringLiteral("--show"), QStringLiteral("--quit")}) {
        const Finished r = runToEnd(program_, {option}, workDir());
        EXPECT_EQ(r.exitCode, 1) << option.toStdString();
        EXPECT_TRUE(
                r.err.contains(option + QStringLiteral(": このﾕｰｻﾞｰの Kaleidon が動いていません")))
                << r.err.toStdString();
    }
    const Finished wrong = runToEnd(program_, {QStringLiteral("--nxt")}, workDir());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("「--nxt」は知らないｵﾌﾟｼｮﾝです。")))
            << wrong.err.toStdString();
    const Finished help = runToEnd(program_, {QStringLiteral("--help")}, workDir());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: kaleidon")));
}

TEST_F(InstanceTest, AutostartSwitchWritesAndRemovesTheEntry)
{
    const QString entry
            = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                      .filePath(QStringLiteral("autostart/io.github.kaleidon.Kaleidon.desktop"));
    const Finished on
            = runToEnd(program_, {QStringLiteral("--autostart"), QStringLiteral("on")}, workDir());
    EXPECT_EQ(on.exitCode, 0) << on.err.toStdString();
    EXPECT_EQ(on.out, QStringLiteral("ﾛｸﾞｲﾝ時に Kaleidon を起動します（%1）。\n").arg(entry));
    EXPECT_TRUE(QString::fromUtf8(readFile(entry))
                        .contains(QStringLiteral("\nExec=%1 --user-folder\n")
                                          .arg(QFileInfo(program_).canonicalFilePath())));
    const Finished off = runToEnd(program_, {QStringLiteral("--autostart=off")}, workDir());
    EXPECT_EQ(off.exitCode, 0) << off.err.toStdString();
    EXPECT_EQ(off.out, QStringLiteral("ﾛｸﾞｲﾝ時に Kaleidon を起動しません。\n"));
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST_F(InstanceTest, InstalledIntoAPrefixFindsItsViewerAndHelpAndUsesTheUserFolder)
{
    ASSERT_NO_FATAL_FAILURE(showOwnWallpaper());
    const QString prefix = path(QStringLiteral("prefix"));
    const Finished install = runToEnd(QStringLiteral("cmake"),
                                      {QStringLiteral("--install"),
                                       testing_support::binDir() + QStringLiteral("/.."),
                                       QStringLiteral("--prefix"), prefix},
                                      workDir());
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
    for (const char *file :
         {"bin/kaleidon", "libexec/kaleidon/qp", "share/kaleidon/Kaleidon.HLP",
          "share/applications/io.github.kaleidon.Kaleidon.desktop",
          "share/metainfo/io.github.kaleidon.Kaleidon.metainfo.xml", "share/man/man1/kaleidon.1.gz",
          "share/doc/kaleidon/copyright", "share/doc/kaleidon/changelog.gz",
          "share/icons/hicolor/16x16/apps/kaleidon.png",
          "share/icons/hicolor/256x256/apps/kaleidon.png"})
        EXPECT_TRUE(QFileInfo::exists(prefix + QLatin1Char('/') + QLatin1String(file))) << file;
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin/qp")));

    const QString installed = prefix + QStringLiteral("/bin/kaleidon");
    const Finished version = runToEnd(installed, {QStringLiteral("--version")}, workDir());
    EXPECT_EQ(version.exitCode, 0);
    const QString canonical = QFileInfo(prefix).canonicalFilePath();
    EXPECT_TRUE(version.out.contains(
            QStringLiteral("\nﾋﾞｭｰｱ: %1/libexec/kaleidon/qp\n").arg(canonical)))
            << version.out.toStdString();
    EXPECT_TRUE(version.out.contains(
            QStringLiteral("\nﾍﾙﾌﾟﾌｧｲﾙ: %1/share/kaleidon/Kaleidon.HLP").arg(canonical)))
            << version.out.toStdString();

    // Started as the menu entry and the autostart entry start it: in the per-user folder.
    const QString userFolder
            = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/kaleidon/files");
    writeFolder(userFolder, {kRed});
    start(installed, {QStringLiteral("--user-folder")});
    // A command from elsewhere reaches the per-user folder's instance; the viewer it
    // starts is the installed one.
    const Finished next = runToEnd(installed, {QStringLiteral("--next")}, workDir());
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(rootMiddle(), std::optional<QRgb>(kRed));
    const Finished quit = runToEnd(installed, {QStringLiteral("--quit")}, workDir());
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_TRUE(QFileInfo::exists(userFolder + QStringLiteral("/Kaleidon.ini")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Kaleidon.ini"))));
    EXPECT_EQ(readFile(userFolder + QStringLiteral("/Kaleidon_LoadCount.txt")), "6\r\n");
}

} // namespace
