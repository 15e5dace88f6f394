// These before Xlib, which the fixture's header brings: its macros (Status, None) break
// them.
// clang-format off
#include <QDir>
#include <QFileInfo>
#include "changer/qp_link.h"
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "support/registry_keys.h"
#include "support/wait_for.h"
#include "support/root_wallpaper_test.h"
// clang-format on

namespace testing_support {

Finished runToEnd(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Finished result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

bool waitUntilServing(const QProcess &process)
{
    const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR")
            + QStringLiteral("/kaleidon-dde/Kaleidon.%1").arg(process.processId());
    return waitFor([&] { return QFileInfo::exists(socket); }, 60000);
}

void RootWallpaperTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(X11DesktopTest::SetUp());
    kaleidon_.setProcessChannelMode(QProcess::ForwardedChannels);
}

void RootWallpaperTest::TearDown()
{
    stopProgram();
    // The viewers the program started are not our children.
    changer::QpLink().quitAllViewers();
    if (display && ownPixmap_ != 0)
        hideRootWallpaper(display.get(), ownPixmap_);
    X11DesktopTest::TearDown();
}

void RootWallpaperTest::startProgram(const QString &folder, const QStringList &arguments,
                                     const QString &program)
{
    kaleidon_.setWorkingDirectory(folder);
    kaleidon_.start(program.isEmpty() ? binDir() + QStringLiteral("/kaleidon") : program,
                    arguments);
    ASSERT_TRUE(kaleidon_.waitForStarted(10000));
}

void RootWallpaperTest::stopProgram()
{
    if (kaleidon_.state() != QProcess::NotRunning) {
        kaleidon_.kill();
        kaleidon_.waitForFinished(10000);
    }
}

void RootWallpaperTest::writeFolder(const QString &folder, const QList<QRgb> &colours)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList list{QStringLiteral("Kaleidon")};
    for (qsizetype i = 0; i < colours.size(); ++i)
        list << QStringLiteral("TN ")
                        + writeColourPicture(QStringLiteral("p%1.png").arg(i), 16, 16,
                                             QColor(colours[i]));
    ASSERT_TRUE(platform::writeTextFile(folder + QStringLiteral("/Kaleidon壁紙ﾘｽﾄ.txt"), list));
    ASSERT_TRUE(platform::writeTextFile(folder + QStringLiteral("/Kaleidon_LoadCount.txt"),
                                        {QStringLiteral("5")}));
}

void RootWallpaperTest::showOwnWallpaper()
{
    ASSERT_TRUE(platform::RegistryStore().setValue(kDesktopKey, QStringLiteral("Wallpaper"),
                                                   QStringLiteral("(None)")));
    ownPixmap_ = showRootWallpaper(display.get(), kOwnWallpaper);
}

std::optional<QRgb> RootWallpaperTest::rootMiddle()
{
    return rootMiddlePixel(display.get(), *xErrors);
}

} // namespace testing_support
