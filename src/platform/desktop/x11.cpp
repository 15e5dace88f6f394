#include "platform/desktop/x11.h"

#include "platform/desktop/scene.h"

#include <QtGlobal>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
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

constexpr char kRootId[] = "_XROOTPMAP_ID";
constexpr char kEsetrootId[] = "ESETROOT_PMAP_ID";
// The kept setting's entry for the root's background pixel, kept when no pixmap is shown.
constexpr char kBackground[] = "background";

// The pixmap this program set last: the only one it ever frees. Each change and quit
// opens a connection of its own, so it lives here; in the X server it belongs to no
// live client, and another Kaleidon on the same desktop has its own.
Pixmap ownPixmap = None;

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

void setPixmapProperty(Display *display, Window root, Atom property, Pixmap pixmap)
{
    const unsigned long value = pixmap;
    XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&value), 1);
}

// This program's pixmap, which lives on in the client that made it, while a root
// property still names it: a setter that replaced both has freed it already, and its
// id may belong to someone else by now.
std::optional<Pixmap> ownPixmapOnRoot(Display *display, Window root)
{
    if (ownPixmap == None)
        return std::nullopt;
    const auto current = pixmapProperty(display, root, atom(display, kRootId));
    const auto esetroot = pixmapProperty(display, root, atom(display, kEsetrootId));
    if ((current == ownPixmap || esetroot == ownPixmap) && drawableExists(display, ownPixmap))
        return ownPixmap;
    return std::nullopt;
}

// Killing the client that made the pixmap frees it; it is not this program's either way.
void freeOwnPixmap(Display *display, std::optional<Pixmap> ours)
{
    if (ours)
        XKillClient(display, *ours);
    ownPixmap = None;
}

QString pixmapText(std::optional<Pixmap> pixmap)
{
    return QString::number(static_cast<qulonglong>(pixmap.value_or(None)));
}

// The root's background where no pixmap is published, such as the plain colour xsetroot
// sets. X tells no window's background, so a 1x1 window on top, which shows its
// parent's background, is read back. Empty when it cannot be read.
std::optional<unsigned long> rootBackgroundPixel(Display *display, Window root)
{
    const ErrorTrap trap;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = ParentRelative;
    attributes.override_redirect = True;
    const Window probe
            = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixmap | CWOverrideRedirect, &attributes);
    XMapRaised(display, probe);
    std::optional<unsigned long> pixel;
    if (XImage *image = XGetImage(display, probe, 0, 0, 1, 1, AllPlanes, ZPixmap)) {
        pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
    }
    XDestroyWindow(display, probe);
    if (trap.failed(display))
        return std::nullopt;
    return pixel;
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

std::vector<DesktopMonitor> X11Desktop::monitors() const
{
    std::vector<DesktopMonitor> monitors;
    Display *display = display_.get();
    if (!display)
        return monitors;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Monitors came with RandR 1.5.
    if (XRRQueryExtension(display, &event, &error) && XRRQueryVersion(display, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 5))) {
        int count = 0;
        XRRMonitorInfo *info = XRRGetMonitors(display, RootWindow(display, DefaultScreen(display)),
                                              True, &count);
        for (int i = 0; info && i < count; ++i) {
            const std::unique_ptr<char, XFreer> name(XGetAtomName(display, info[i].name));
            monitors.push_back({QString::fromLocal8Bit(name.get()),
                                QRect(info[i].x, info[i].y, info[i].width, info[i].height),
                                info[i].primary != 0});
        }
        if (info)
            XRRFreeMonitors(info);
    }
    if (monitors.empty())
        monitors.push_back({QStringLiteral("screen"), QRect(QPoint(0, 0), rootSize()), true});
    return monitors;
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
    freeOwnPixmap(display, ownPixmapOnRoot(display, root));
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
    setPixmapProperty(display, root, atom(display, kRootId), pixmap);
    setPixmapProperty(display, root, atom(display, kEsetrootId), pixmap);
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    XSetCloseDownMode(display, RetainPermanent);
    const bool ok = !trap.failed(display);
    if (ok) {
        ownPixmap = pixmap;
    } else {
        // Nothing half-set stays behind: the pixmap goes with this connection.
        XSetCloseDownMode(display, DestroyAll);
        XSync(display, False);
    }
    display_.reset();
    return ok;
}

DesktopSetting X11Desktop::keep()
{
    Display *display = display_.get();
    if (!display)
        return {};
    const Window root = DefaultRootWindow(display);
    const auto current = pixmapProperty(display, root, atom(display, kRootId));
    const auto esetroot = pixmapProperty(display, root, atom(display, kEsetrootId));
    // A pixmap this program left there in an earlier session becomes the desktop's own.
    if (current == ownPixmap)
        ownPixmap = None;
    DesktopSetting setting;
    setting.emplace_back(QLatin1String(kRootId),
                         current ? std::optional(pixmapText(current)) : std::nullopt);
    setting.emplace_back(QLatin1String(kEsetrootId),
                         esetroot ? std::optional(pixmapText(esetroot)) : std::nullopt);
    if (!current) {
        const auto pixel = rootBackgroundPixel(display, root);
        setting.emplace_back(QLatin1String(kBackground),
                             pixel ? std::optional(QString::number(*pixel)) : std::nullopt);
    }
    return setting;
}

bool X11Desktop::showsKaleidon() const
{
    Display *display = display_.get();
    if (!display || ownPixmap == None)
        return false;
    return pixmapProperty(display, DefaultRootWindow(display), atom(display, kRootId)) == ownPixmap;
}

bool X11Desktop::giveBack(const DesktopSetting &setting)
{
    Display *display = display_.get();
    if (!display)
        return false;
    std::optional<Pixmap> kept[2];
    std::optional<unsigned long> background;
    for (const auto &[name, value] : setting) {
        if (!value)
            continue;
        if (name == QLatin1String(kBackground))
            background = value->toULong();
        else
            kept[name == QLatin1String(kRootId) ? 0 : 1]
                    = static_cast<Pixmap>(value->toULongLong());
    }
    const ErrorTrap trap;
    const Window root = DefaultRootWindow(display);
    if (kept[0] && !drawableExists(display, *kept[0])) {
        XSync(display, False);
        return false;
    }
    const auto ours = ownPixmapOnRoot(display, root);
    const char *names[2] = {kRootId, kEsetrootId};
    for (int i = 0; i < 2; ++i) {
        if (kept[i])
            setPixmapProperty(display, root, atom(display, names[i]), *kept[i]);
        else
            XDeleteProperty(display, root, atom(display, names[i]));
    }
    // No pixmap before: the colour the root showed then, else the server's own background.
    if (kept[0])
        XSetWindowBackgroundPixmap(display, root, *kept[0]);
    else if (background)
        XSetWindowBackground(display, root, *background);
    else
        XSetWindowBackgroundPixmap(display, root, None);
    XClearWindow(display, root);
    if (ours != kept[0])
        freeOwnPixmap(display, ours);
    return !trap.failed(display);
}

namespace {

class X11Backend : public DesktopBackend
{
public:
    std::optional<DesktopSetting> keep() override
    {
        auto x11 = X11Desktop::connect();
        if (!x11)
            return std::nullopt;
        return x11->keep();
    }

    bool show(DesktopScene &scene) override
    {
        auto x11 = X11Desktop::connect();
        if (!x11)
            return false;
        QImage root;
        return scene.compose(QRect(QPoint(0, 0), x11->rootSize()), x11->monitors(), root)
                && x11->setRootBackground(std::move(root));
    }

    bool showsKaleidon() override
    {
        const auto x11 = X11Desktop::connect();
        return x11 && x11->showsKaleidon();
    }

    bool giveBack(const DesktopSetting &setting) override
    {
        auto x11 = X11Desktop::connect();
        return x11 && x11->giveBack(setting);
    }
};

} // namespace

std::unique_ptr<DesktopBackend> makeX11Backend(const RegistryStore &)
{
    return std::make_unique<X11Backend>();
}

} // namespace platform
