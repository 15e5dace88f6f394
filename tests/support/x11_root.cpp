#include "support/x11_root.h"

#include "support/desktop_pixels.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace testing_support {

namespace {

// Xlib's error handler takes no context, so the count lives beside it.
thread_local int xErrors = 0;

int countXError(Display *, XErrorEvent *)
{
    ++xErrors;
    return 0;
}

QRgb opaque(unsigned long pixel)
{
    return 0xff000000u | (pixel & 0xffffffu);
}

} // namespace

DisplayPtr openDisplay()
{
    return DisplayPtr(XOpenDisplay(nullptr));
}

XErrorCounter::XErrorCounter() : previous_(XSetErrorHandler(countXError)) { }

XErrorCounter::~XErrorCounter()
{
    XSetErrorHandler(previous_);
}

void XErrorCounter::reset()
{
    xErrors = 0;
}

int XErrorCounter::count() const
{
    return xErrors;
}

QSize screenSize(Display *display)
{
    return {DisplayWidth(display, DefaultScreen(display)),
            DisplayHeight(display, DefaultScreen(display))};
}

std::optional<Pixmap> rootPixmap(Display *display, const char *property)
{
    const Atom atom = XInternAtom(display, property, True);
    if (atom == None)
        return std::nullopt;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1, False, XA_PIXMAP, &type,
                           &format, &count, &after, &data)
                != Success
        || !data)
        return std::nullopt;
    std::optional<Pixmap> pixmap;
    if (type == XA_PIXMAP && format == 32 && count == 1)
        pixmap = static_cast<Pixmap>(*reinterpret_cast<unsigned long *>(data));
    XFree(data);
    return pixmap;
}

bool pixmapAlive(Display *display, Pixmap pixmap, XErrorCounter &errors)
{
    XSync(display, False);
    errors.reset();
    Window r = 0;
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned b = 0;
    unsigned d = 0;
    const Status ok = XGetGeometry(display, pixmap, &r, &x, &y, &w, &h, &b, &d);
    XSync(display, False);
    return ok != 0 && errors.count() == 0;
}

QImage grab(Display *display, Drawable drawable, int width, int height)
{
    XImage *image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.setPixel(x, y, opaque(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return out;
}

std::optional<QRgb> readPixel(Display *display, Drawable drawable, int x, int y)
{
    XImage *image = XGetImage(display, drawable, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const QRgb pixel = opaque(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return pixel;
}

std::optional<QRgb> rootMiddlePixel(Display *display, XErrorCounter &errors)
{
    const std::optional<Pixmap> pixmap = rootPixmap(display);
    if (!pixmap)
        return std::nullopt;
    errors.reset();
    const QSize screen = screenSize(display);
    const std::optional<QRgb> pixel
            = readPixel(display, *pixmap, screen.width() / 2, screen.height() / 2);
    XSync(display, False);
    if (errors.count() != 0)
        return std::nullopt;
    return pixel;
}

Pixmap showRootWallpaper(Display *display, QRgb colour)
{
    const Window root = DefaultRootWindow(display);
    const QSize screen = screenSize(display);
    const auto width = static_cast<unsigned>(screen.width());
    const auto height = static_cast<unsigned>(screen.height());
    const Pixmap pixmap
            = XCreatePixmap(display, root, width, height,
                            static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XSetForeground(display, gc, colour & 0xffffff);
    XFillRectangle(display, pixmap, gc, 0, 0, width, height);
    XFreeGC(display, gc);
    for (const char *name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        const unsigned long value = pixmap;
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(&value), 1);
    }
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    XSync(display, False);
    return pixmap;
}

void hideRootWallpaper(Display *display, Pixmap pixmap)
{
    const Window root = DefaultRootWindow(display);
    for (const char *name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        XDeleteProperty(display, root, XInternAtom(display, name, False));
    XSetWindowBackgroundPixmap(display, root, None);
    XClearWindow(display, root);
    XFreePixmap(display, pixmap);
    XSync(display, False);
}

bool RootWindowAccess::openRootWindow()
{
    display = openDisplay();
    if (!display)
        return false;
    xErrors = std::make_unique<XErrorCounter>();
    root = DefaultRootWindow(display.get());
    screen = screenSize(display.get());
    return true;
}

void RootWindowAccess::closeRootWindow()
{
    display.reset();
    xErrors.reset();
}

std::optional<Pixmap> RootWindowAccess::rootPixmap(const char *property)
{
    return testing_support::rootPixmap(display.get(), property);
}

bool RootWindowAccess::pixmapAlive(Pixmap pixmap)
{
    return testing_support::pixmapAlive(display.get(), pixmap, *xErrors);
}

QImage RootWindowAccess::grab(Drawable drawable, int width, int height)
{
    return testing_support::grab(display.get(), drawable, width, height);
}

void RootWindowAccess::expectRootPixmap(const QImage &picture, bool tiled, int ox, int oy, int step)
{
    const auto pixmap = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(rootPixmap("ESETROOT_PMAP_ID"), pixmap);
    const QImage shown = grab(*pixmap, screen.width(), screen.height());
    ASSERT_EQ(shown.size(), screen);
    expectDesktopPixels(shown, picture, tiled, ox, oy, kDesktopBackground, step);
}

} // namespace testing_support
