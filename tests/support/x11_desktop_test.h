#pragma once

// Xlib last: its macros (None, Status) break the headers of Qt and the program.
#include "support/x11_root.h"

namespace testing_support {

// Stores what the e2e tests on the X root start from: the x11 desktop backend and the
// desktop colour "10 20 30" (kDesktopBackground).
void storeX11Desktop();

// For e2e tests that put wallpapers on the root window of the X server on $DISPLAY
// through the x11 desktop backend: after the set-up of Base (KaleidonTest, Form1Test),
// storeX11Desktop() and the root window open for the checks of RootWindowAccess.
template<typename Base>
class X11DesktopTest : public Base, protected RootWindowAccess
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_NO_FATAL_FAILURE(storeX11Desktop());
        ASSERT_TRUE(openRootWindow()) << "no X server on $DISPLAY";
    }

    void TearDown() override
    {
        closeRootWindow();
        Base::TearDown();
    }
};

} // namespace testing_support
