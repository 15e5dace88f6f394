// "この絵を壁紙に(&W)" on a real X server: each press makes the next picture of the
// selection the root window's wallpaper.
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>
#include <optional>

namespace {

using testing_support::Form1Test;

constexpr QRgb kBackground = 0xff0a141e;

struct DisplayCloser
{
    void operator()(Display *d) const { XCloseDisplay(d); }
};

QRgb entryColour(int i)
{
    return QColor::fromHsv((i * 67) % 360, 230, 120 + (i * 31) % 130).rgb();
}

class ChangeCommandTest : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(display) << "no X server on $DISPLAY";
        setRegistryValue(QStringLiteral("Software\\Kaleidon\\Platform"),
                         QStringLiteral("DesktopBackend"), QStringLiteral("x11"));
        setRegistryValue(QStringLiteral("Control Panel\\Colors"), QStringLiteral("Background"),
                         QStringLiteral("10 20 30"));
    }

    void TearDown() override
    {
        Form1Test::TearDown();
        display.reset();
    }

    std::optional<Pixmap> rootPixmap()
    {
        Display *d = display.get();
        const Atom atom = XInternAtom(d, "_XROOTPMAP_ID", True);
        if (atom == None)
            return std::nullopt;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), atom, 0, 1, False, XA_PIXMAP, &type,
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

    // One pixel of the root window's wallpaper pixmap as 0xffRRGGBB; 0 when there is none.
    QRgb wallpaperPixel(int x, int y)
    {
        const std::optional<Pixmap> pixmap = rootPixmap();
        if (!pixmap)
            return 0;
        XImage *image = XGetImage(display.get(), *pixmap, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const QRgb pixel = 0xff000000u | (XGetPixel(image, 0, 0) & 0xffffffu);
        XDestroyImage(image);
        return pixel;
    }

    QSize screen()
    {
        Display *d = display.get();
        return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
    }

    std::unique_ptr<Display, DisplayCloser> display;
};

TEST_F(ChangeCommandTest, EachPressMakesTheNextPictureTheRootWallpaper)
{
    QStringList lines;
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("p%1.png").arg(i);
        lines << QStringLiteral("CN ") + writeColourPicture(name, 90, 70, QColor(entryColour(i)));
    }
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"), lines);
    startKaleidon();
    ASSERT_EQ(controls().listModel->rowCount(), 5);
    selectListRows({1, 3});

    const QPoint centre(screen().width() / 2, screen().height() / 2);
    for (const int expected : {1, 3, 4}) {
        SCOPED_TRACE(expected);
        controls().Command4->click();
        EXPECT_EQ(wallpaperPixel(centre.x(), centre.y()), entryColour(expected));
        // Centred once: the rest of the screen shows the desktop colour.
        EXPECT_EQ(wallpaperPixel(2, 2), kBackground);
        EXPECT_EQ(form().windowTitle(),
                  QStringLiteral("p%1.png - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt").arg(expected));
    }
    // Past the end nothing changes.
    controls().Command4->click();
    EXPECT_EQ(wallpaperPixel(centre.x(), centre.y()), entryColour(4));
    EXPECT_EQ(state().SelFirst, -1);
}

} // namespace
