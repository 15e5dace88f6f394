#pragma once

#include "support/test_environment.h"

#include <QProcess>
#include <memory>
#include <optional>

// Xlib last: its macros (None, Status) break the headers of Qt and the program.
#include "support/x11_root.h"

namespace testing_support {

// For e2e tests that run the real program against the root window of the X server on
// $DISPLAY, with another setter's wallpaper on the root before it starts.
class RootWallpaperTest : public KaleidonTest
{
protected:
    // The desktop's own wallpaper before the program starts.
    static constexpr QRgb kOwnWallpaper = 0xff304050;

    // Ends the program if it still runs and the viewers it started, and takes the own
    // wallpaper away again.
    void TearDown() override;

    // Connects to the X server and installs the X error counter.
    void openRootDisplay();
    // The X server, the x11 backend, the desktop colour "10 20 30", no stored
    // wallpaper, and kOwnWallpaper shown on the root.
    void useRootWindow();
    // The middle pixel of the root wallpaper; empty when there is none.
    std::optional<QRgb> rootMiddle();

    QProcess kaleidon_;
    DisplayPtr display_;
    std::unique_ptr<XErrorCounter> xErrors_;
    Pixmap ownPixmap_ = 0;
};

} // namespace testing_support
