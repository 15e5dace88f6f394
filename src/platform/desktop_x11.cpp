#include "platform/desktop_x11.h"

#include <QtGlobal>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <bit>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Xlib reports protocol errors through one process-wide handler, so the count of
// errors seen while a trap is set has to live outside any object.
thread_local int trappedErrors = 0;

int countError(Display *, XErrorEvent *)
{
    ++trappedErrors;
    return 0;
}

// Catches X errors instead of letting the default handler end the process.
class ErrorTrap
{
public:
    ErrorTrap() : previous_(XSetErrorHandler(countError)) { trappedErrors = 0; }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    // Waits for the server to process every request so far; true when one failed.
    bool failed(Display *display) const
    {
        XSync(display, False);
        return trappedErrors != 0;
    }
    void clear() const { trappedErrors = 0; }

private:
    XErrorHandler previous_;
};

struct XFreer
{
    void operator()(void *data) const { XFree(data); }
};

std::optional<Pixmap> pixmapProperty(Display *display, Window root, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *raw = nullptr;
    if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                           &after, &raw)
        != Success)
        return std::nullopt;
    const std::unique_ptr<unsigned char, XFreer> data(raw);
    if (type != XA_PIXMAP || format != 32 || count != 1 || !data)
        return std::nullopt;
    return static_cast<Pixmap>(*reinterpret_cast<const unsigned long *>(data.get()));
}

bool drawableExists(Display *display, Drawable drawable)
{
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    return XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth) != 0;
}

// The previous setter kept its pixmap alive past its connection; when both properties
// name it, killing its client frees it.
void freePreviousPixmap(Display *display, Window root, Atom rootId, Atom esetrootId)
{
    const auto current = pixmapProperty(display, root, rootId);
    const auto esetroot = pixmapProperty(display, root, esetrootId);
    if (current && esetroot && *current == *esetroot && *current != None
        && drawableExists(display, *current))
        XKillClient(display, *current);
}

int bitsPerPixel(Display *display, int depth)
{
    int count = 0;
    const std::unique_ptr<XPixmapFormatValues, XFreer> formats(XListPixmapFormats(display, &count));
    for (int i = 0; formats && i < count; ++i) {
        if (formats.get()[i].depth == depth)
            return formats.get()[i].bits_per_pixel;
    }
    return 0;
}

unsigned long channelValue(int c, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    return ((static_cast<unsigned long>(c) * max + 127) / 255) << shift;
}

bool putDirect(Display *display, Pixmap pixmap, GC gc, int depth, QImage &picture)
{
    XImage image{};
    image.width = picture.width();
    image.height = picture.height();
    image.format = ZPixmap;
    image.data = reinterpret_cast<char *>(picture.bits());
    image.byte_order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = static_cast<int>(picture.bytesPerLine());
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0x00ff00;
    image.blue_mask = 0x0000ff;
    if (XInitImage(&image) == 0)
        return false;
    XPutImage(display, pixmap, gc, &image, 0, 0, 0, 0, static_cast<unsigned>(image.width),
              static_cast<unsigned>(image.height));
    return true;
}

// Other true-colour layouts, pixel by pixel.
bool putConverted(Display *display, Pixmap pixmap, GC gc, Visual *visual, int depth,
                  const QImage &picture)
{
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
        return false;
    const auto width = static_cast<unsigned>(picture.width());
    const auto height = static_cast<unsigned>(picture.height());
    XImage *image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 width, height, 32, 0);
    if (!image)
        return false;
    std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * height);
    image->data = data.data();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = line[x];
            XPutPixel(image, x, y,
                      channelValue(qRed(c), visual->red_mask)
                              | channelValue(qGreen(c), visual->green_mask)
                              | channelValue(qBlue(c), visual->blue_mask));
        }
    }
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
    image->data = nullptr;
    XDestroyImage(image);
    return true;
}

bool fillPixmap(Display *display, Pixmap pixmap, Visual *visual, int depth, QImage &picture)
{
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    const bool direct = bitsPerPixel(display, depth) == 32 && (depth == 24 || depth == 32)
            && visual->red_mask == 0xff0000 && visual->green_mask == 0x00ff00
            && visual->blue_mask == 0x0000ff;
    const bool put = direct ? putDirect(display, pixmap, gc, depth, picture)
                            : putConverted(display, pixmap, gc, visual, depth, picture);
    XFreeGC(display, gc);
    return put;
}

} // namespace

void X11Desktop::Closer::operator()(_XDisplay *display) const
{
    XCloseDisplay(display);
}

X11Desktop::X11Desktop(_XDisplay *display) : display_(display) { }

X11Desktop::~X11Desktop() = default;

std::unique_ptr<X11Desktop> X11Desktop::connect()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(display));
}

QSize X11Desktop::rootSize() const
{
    if (!display_)
        return {};
    const int screen = DefaultScreen(display_.get());
    return {DisplayWidth(display_.get(), screen), DisplayHeight(display_.get(), screen)};
}

bool X11Desktop::setRootBackground(QImage picture)
{
    Display *display = display_.get();
    if (!display || picture.size() != rootSize())
        return false;
    picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    const ErrorTrap trap;
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int depth = DefaultDepth(display, screen);
    const Atom rootId = XInternAtom(display, "_XROOTPMAP_ID", False);
    const Atom esetrootId = XInternAtom(display, "ESETROOT_PMAP_ID", False);
    freePreviousPixmap(display, root, rootId, esetrootId);
    // Whether the old pixmap could be freed does not decide the new one.
    if (trap.failed(display))
        trap.clear();

    const Pixmap pixmap
            = XCreatePixmap(display, root, static_cast<unsigned>(picture.width()),
                            static_cast<unsigned>(picture.height()), static_cast<unsigned>(depth));
    if (!fillPixmap(display, pixmap, DefaultVisual(display, screen), depth, picture)
        || trap.failed(display)) {
        XFreePixmap(display, pixmap);
        XSync(display, False);
        return false;
    }
    const unsigned long value = pixmap;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    XChangeProperty(display, root, rootId, XA_PIXMAP, 32, PropModeReplace, bytes, 1);
    XChangeProperty(display, root, esetrootId, XA_PIXMAP, 32, PropModeReplace, bytes, 1);
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    XSetCloseDownMode(display, RetainPermanent);
    const bool ok = !trap.failed(display);
    if (!ok) {
        // Nothing half-set stays behind: the pixmap goes with this connection.
        XSetCloseDownMode(display, DestroyAll);
        XSync(display, False);
    }
    display_.reset();
    return ok;
}

} // namespace platform
