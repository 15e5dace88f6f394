#pragma once

#include <QImage>
#include <QSize>
#include <X11/Xlib.h>
#include <memory>
#include <optional>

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

} // namespace testing_support
