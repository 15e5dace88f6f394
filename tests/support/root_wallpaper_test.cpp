// These before Xlib, which the fixture's header brings: its macros (Status, None) break
// them.
// clang-format off
#include "changer/qp_link.h"
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/root_wallpaper_test.h"
// clang-format on

namespace testing_support {

void RootWallpaperTest::TearDown()
{
    if (kaleidon_.state() != QProcess::NotRunning) {
        kaleidon_.kill();
        kaleidon_.waitForFinished(5000);
    }
    // The viewers the program started are not our children.
    changer::QpLink().quitAllViewers();
    if (display_ && ownPixmap_ != 0)
        hideRootWallpaper(display_.get(), ownPixmap_);
    display_.reset();
    xErrors_.reset();
    KaleidonTest::TearDown();
}

void RootWallpaperTest::openRootDisplay()
{
    display_ = openDisplay();
    ASSERT_TRUE(display_) << "no X server on $DISPLAY";
    xErrors_ = std::make_unique<XErrorCounter>();
}

void RootWallpaperTest::useRootWindow()
{
    ASSERT_NO_FATAL_FAILURE(openRootDisplay());
    platform::RegistryStore store;
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("x11")));
    ASSERT_TRUE(
            store.setValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30")));
    ASSERT_TRUE(store.setValue(kDesktopKey, QStringLiteral("Wallpaper"), QStringLiteral("(None)")));
    ownPixmap_ = showRootWallpaper(display_.get(), kOwnWallpaper);
}

std::optional<QRgb> RootWallpaperTest::rootMiddle()
{
    return rootMiddlePixel(display_.get(), *xErrors_);
}

} // namespace testing_support
