// These before Xlib, which the fixture's header brings: its macros (Status, None) break
// them.
// clang-format off
#include "changer/qp_link.h"
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/root_wallpaper_test.h"
// clang-format on

namespace testing_support {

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
