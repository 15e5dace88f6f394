// XFCE: the real xfdesktop, with its xfconfd on a session bus and an X server of the
// test's own, draws the picture Kaleidon hands it, and gets its own back at quit.
#include "platform/desktop/session.h"
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"
#include "support/desktop_sessions.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"
#include "support/wait_for.h"
#include "support/x11_root.h"

#include <QImage>

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;

QString xfconf(const QStringList &arguments)
{
    QByteArray output;
    runTool(QStringLiteral("xfconf-query"),
            QStringList{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")} + arguments,
            &output);
    return QString::fromUtf8(output).trimmed();
}

class XfceDesktopTest : public KaleidonTest
{
};

TEST_F(XfceDesktopTest, XfdesktopShowsThePictureAndGetsItsOwnBack)
{
    // The program's screen and the one xfdesktop draws on have one size.
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const QSize screen(m.widthPixels, m.heightPixels);
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.start());
    PrivateXServer server;
    ASSERT_TRUE(server.start(screen.width(), screen.height()));
    ChildProcess xfdesktop;
    ASSERT_TRUE(
            xfdesktop.start(QStringLiteral("xfdesktop"), {QStringLiteral("--disable-wm-check")}));
    QString property;
    ASSERT_TRUE(waitFor([&property] {
        for (const QString &line : xfconf({QStringLiteral("-l")}).split(QLatin1Char('\n')))
            if (line.endsWith(QLatin1String("/last-image")))
                property = line.trimmed();
        return !property.isEmpty();
    }));
    const QString style
            = property.chopped(QStringLiteral("last-image").size()) + QStringLiteral("image-style");
    const QString oldImage = xfconf({QStringLiteral("-p"), property});
    const QString oldStyle = xfconf({QStringLiteral("-p"), style});

    platform::RegistryStore store;
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("xfce")));
    ASSERT_TRUE(
            store.setValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30")));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(kRed);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));

    platform::DesktopSession session;
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    EXPECT_NE(xfconf({QStringLiteral("-p"), property}), oldImage);
    EXPECT_EQ(xfconf({QStringLiteral("-p"), style}), QStringLiteral("1"));

    // A screenshot of the display shows the picture centred on the colour.
    const DisplayPtr display = openDisplay();
    ASSERT_TRUE(display);
    const Window root = DefaultRootWindow(display.get());
    const int cx = screen.width() / 2;
    const int cy = screen.height() / 2;
    const auto shows = [&](int x, int y, QRgb colour) {
        return readPixel(display.get(), root, x, y) == colour;
    };
    EXPECT_TRUE(waitFor([&] {
        return shows(cx, cy, kRed) && shows(cx - 100, cy - 50, kRed)
                && shows(cx + 99, cy + 49, kRed) && shows(cx - 101, cy, kDesktopBackground)
                && shows(5, 5, kDesktopBackground);
    })) << "the desktop does not show the picture";

    session.restore();
    EXPECT_EQ(xfconf({QStringLiteral("-p"), property}), oldImage);
    EXPECT_EQ(xfconf({QStringLiteral("-p"), style}), oldStyle);
    EXPECT_TRUE(waitFor([&] { return !shows(cx, cy, kRed); }));
}

} // namespace
