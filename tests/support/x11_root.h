#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

// gtest before Xlib, whatever a test file includes first: Xlib's None macro breaks gtest's
// own headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
// clang-format on

namespace testing_support {

// The colour the e2e tests store as the desktop's "10 20 30" background, as 0xffRRGGBB.
constexpr QRgb kDesktopBackground = 0xff0a141e;

struct DisplayCloser
{
    void operator()(Display *d) const { XCloseDisplay(d); }
};

using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A connection to the X server of $DISPLAY; empty when there is none.
DisplayPtr openDisplay();

// While alive, X errors are counted instead of ending the process; the previous handler
// comes back afterwards.
class XErrorCounter
{
public:
    XErrorCounter();
    ~XErrorCounter();
    XErrorCounter(const XErrorCounter &) = delete;
    XErrorCounter &operator=(const XErrorCounter &) = delete;

    void reset();
    int count() const;

private:
    XErrorHandler previous_ = nullptr;
};

QSize screenSize(Display *display);

// The pixmap a root window property (_XROOTPMAP_ID, ESETROOT_PMAP_ID) names, if any.
std::optional<Pixmap> rootPixmap(Display *display, const char *property = "_XROOTPMAP_ID");

// Whether the server still knows the pixmap; the counter must be installed.
bool pixmapAlive(Display *display, Pixmap pixmap, XErrorCounter &errors);

// The drawable's pixels from its top-left corner as 0xffRRGGBB; null when unreadable.
QImage grab(Display *display, Drawable drawable, int width, int height);

// One pixel of the drawable as 0xffRRGGBB; empty when unreadable.
std::optional<QRgb> readPixel(Display *display, Drawable drawable, int x, int y);

// The middle pixel of the pixmap _XROOTPMAP_ID names; empty when there is none or when
// it was freed while being read (a change in progress). The counter must be installed.
std::optional<QRgb> rootMiddlePixel(Display *display, XErrorCounter &errors);

// Shows a screen-sized pixmap of one colour on the root as another wallpaper setter
// would (both root pixmap properties name it); the caller frees it with
// hideRootWallpaper.
Pixmap showRootWallpaper(Display *display, QRgb colour);
// Takes the properties and the pixmap away: the root as a fresh server shows it.
void hideRootWallpaper(Display *display, Pixmap pixmap);

// For e2e fixtures that look at the root window of the X server on $DISPLAY: the
// connection, an X error counter, the root and its size, and the checks of the root
// pixmap. A fixture derives from it beside its test base class.
class RootWindowAccess
{
protected:
    // Connects and installs the counter; false when no X server answers.
    bool openRootWindow();
    // Disconnects, then gives the previous X error handler back.
    void closeRootWindow();

    std::optional<Pixmap> rootPixmap(const char *property);
    // Whether the server still knows the pixmap.
    bool pixmapAlive(Pixmap pixmap);
    QImage grab(Drawable drawable, int width, int height);
    // Both root pixmap properties name one pixmap, and it shows the picture with its
    // top-left at (ox, oy), tiled or once on the desktop background, checked at every
    // step-th pixel across and down.
    void expectRootPixmap(const QImage &picture, bool tiled, int ox, int oy, int step = 1);

    DisplayPtr display;
    std::unique_ptr<XErrorCounter> xErrors;
    Window root = 0;
    QSize screen;
};

} // namespace testing_support
