#include "platform/desktop_wallpaper.h"
#include "platform/registry_store.h"
#include "support/test_environment.h"

#include <QImage>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cmath>
#include <memory>
#include <optional>

namespace {

const QString kDesktop = QStringLiteral("Control Panel\\desktop");
const QString kPlatform = QStringLiteral("Software\\Kaleidon\\Platform");
constexpr QRgb kBackground = 0xff0a141e;

// X errors of the checks below are counted, not fatal.
thread_local int xErrors = 0;

int countXError(Display *, XErrorEvent *)
{
    ++xErrors;
    return 0;
}

QImage makePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5) % 256, (y * 9) % 256, 77));
    return image;
}

int floorMod(int a, int b)
{
    return ((a % b) + b) % b;
}

struct DisplayCloser
{
    void operator()(Display *d) const { XCloseDisplay(d); }
};

class DesktopX11Test : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(display) << "no X server on $DISPLAY";
        previousHandler = XSetErrorHandler(countXError);
        root = DefaultRootWindow(display.get());
        screen = QSize(DisplayWidth(display.get(), DefaultScreen(display.get())),
                       DisplayHeight(display.get(), DefaultScreen(display.get())));
        store = platform::RegistryStore();
        ASSERT_TRUE(
                store.setValue(kPlatform, QStringLiteral("DesktopBackend"), QStringLiteral("x11")));
        ASSERT_TRUE(store.setValue(QStringLiteral("Control Panel\\Colors"),
                                   QStringLiteral("Background"), QStringLiteral("10 20 30")));
    }

    void TearDown() override
    {
        display.reset();
        XSetErrorHandler(previousHandler);
        KaleidonTest::TearDown();
    }

    void setDesktop(const QString &tile, const QString &x, const QString &y)
    {
        ASSERT_TRUE(store.setValue(kDesktop, QStringLiteral("TileWallpaper"), tile));
        ASSERT_TRUE(store.setValue(kDesktop, QStringLiteral("WallpaperOriginX"), x));
        ASSERT_TRUE(store.setValue(kDesktop, QStringLiteral("WallpaperOriginY"), y));
    }

    std::optional<Pixmap> rootPixmap(const char *property)
    {
        const Atom atom = XInternAtom(display.get(), property, True);
        if (atom == None)
            return std::nullopt;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display.get(), root, atom, 0, 1, False, XA_PIXMAP, &type, &format,
                               &count, &after, &data)
                    != Success
            || !data)
            return std::nullopt;
        std::optional<Pixmap> pixmap;
        if (type == XA_PIXMAP && format == 32 && count == 1)
            pixmap = static_cast<Pixmap>(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
        return pixmap;
    }

    bool pixmapAlive(Pixmap pixmap)
    {
        XSync(display.get(), False);
        xErrors = 0;
        Window r = 0;
        int x = 0;
        int y = 0;
        unsigned w = 0;
        unsigned h = 0;
        unsigned b = 0;
        unsigned d = 0;
        const Status ok = XGetGeometry(display.get(), pixmap, &r, &x, &y, &w, &h, &b, &d);
        XSync(display.get(), False);
        return ok != 0 && xErrors == 0;
    }

    // The drawable's pixels as 0xffRRGGBB.
    QImage grab(Drawable drawable, int width, int height)
    {
        XImage *image = XGetImage(display.get(), drawable, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        QImage out(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.setPixel(x, y, 0xff000000u | (XGetPixel(image, x, y) & 0xffffffu));
        XDestroyImage(image);
        return out;
    }

    void expectRootPixmap(const QImage &picture, bool tiled, int ox, int oy)
    {
        const auto pixmap = rootPixmap("_XROOTPMAP_ID");
        ASSERT_TRUE(pixmap);
        EXPECT_EQ(rootPixmap("ESETROOT_PMAP_ID"), pixmap);
        const QImage shown = grab(*pixmap, screen.width(), screen.height());
        ASSERT_EQ(shown.size(), screen);
        int wrong = 0;
        for (int y = 0; y < screen.height() && wrong < 5; ++y) {
            for (int x = 0; x < screen.width() && wrong < 5; ++x) {
                QRgb expected = kBackground;
                if (tiled) {
                    expected = picture.pixel(floorMod(x - ox, picture.width()),
                                             floorMod(y - oy, picture.height()));
                } else if (x >= ox && y >= oy && x < ox + picture.width()
                           && y < oy + picture.height()) {
                    expected = picture.pixel(x - ox, y - oy);
                }
                if (shown.pixel(x, y) != expected) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                                  << shown.pixel(x, y) << ", expected " << expected;
                }
            }
        }
    }

    std::unique_ptr<Display, DisplayCloser> display;
    XErrorHandler previousHandler = nullptr;
    Window root = 0;
    QSize screen;
    platform::RegistryStore store{QStringLiteral("/nonexistent/user.reg")};
};

TEST_F(DesktopX11Test, PicturesLandOnTheRootWhereTheyShould)
{
    const QImage picture = makePicture(37, 23);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));
    const int cx = static_cast<int>(std::nearbyint((screen.width() - 37) / 2.0));
    const int cy = static_cast<int>(std::nearbyint((screen.height() - 23) / 2.0));

    setDesktop(QStringLiteral("0"), QString(), QString());
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    expectRootPixmap(picture, false, cx, cy);

    setDesktop(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("-7"));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    expectRootPixmap(picture, true, 5, -7);

    setDesktop(QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("40"));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    expectRootPixmap(picture, false, 30, 40);
    // The root window itself shows it (its top-left corner is clear of other windows).
    const QImage corner = grab(root, 80, 80);
    EXPECT_EQ(corner.pixel(30, 40), picture.pixel(0, 0));
    EXPECT_EQ(corner.pixel(66, 62), picture.pixel(36, 22));
    EXPECT_EQ(corner.pixel(29, 40), kBackground);
}

TEST_F(DesktopX11Test, ASecondChangeFreesTheFirstPixmap)
{
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(makePicture(16, 16).save(file, "BMP"));
    setDesktop(QStringLiteral("1"), QString(), QString());
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    const auto first = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(first);
    EXPECT_TRUE(pixmapAlive(*first));

    // "auto" finds the X display too.
    ASSERT_TRUE(
            store.setValue(kPlatform, QStringLiteral("DesktopBackend"), QStringLiteral("auto")));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    const auto second = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_TRUE(pixmapAlive(*second));
    EXPECT_FALSE(pixmapAlive(*first));
}

TEST_F(DesktopX11Test, EmptyPathShowsTheColourAlone)
{
    setDesktop(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, QString(), 3));
    expectRootPixmap(QImage(1, 1, QImage::Format_RGB32), false, -10, -10);
    EXPECT_EQ(store.value(kDesktop, QStringLiteral("Wallpaper")), QString());
    EXPECT_EQ(grab(root, 4, 4).pixel(1, 1), kBackground);
}

TEST_F(DesktopX11Test, UnreadableBitmapShowsTheColourAndFails)
{
    const QString bad = writeFile(QStringLiteral("bad.bmp"), QByteArray("BM broken"));
    setDesktop(QStringLiteral("1"), QString(), QString());
    EXPECT_FALSE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, bad, 3));
    expectRootPixmap(QImage(1, 1, QImage::Format_RGB32), false, -10, -10);
}

} // namespace
