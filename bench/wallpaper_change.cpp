// One wallpaper change through QPCommand with qp already running, from the call until
// the root window has its new background, and where the time goes: qp (decode, turn,
// BMP write), measuring the bitmap, the registry values, composing the desktop and
// uploading it to the X server.
// Usage: bench_wallpaper_change PICTURE...  (an X display in DISPLAY, 1920x1080 for the
// figures to compare; RUNS sets the number of runs, default 10). Without pictures it
// makes a 1920x1080 and a 6000x4000 JPEG of its own.
#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "changer/write_placement.h"
#include "platform/desktop/bitmap.h"
#include "platform/desktop/compose.h"
#include "platform/desktop/wallpaper.h"
#include "platform/desktop/x11.h"
#include "platform/registry_store.h"
#include "platform/windows_directory.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct DisplayCloser
{
    void operator()(Display *d) const { XCloseDisplay(d); }
};

// Median of runs, in milliseconds; -1 when a run fails.
double medianMs(int runs, const std::function<bool()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A photo-like JPEG: gradients and shapes, so it does not compress to nothing.
QString makeJpeg(const QTemporaryDir &dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 30, 120));
    gradient.setColorAt(1, QColor(250, 160, 40));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220));
        painter.drawEllipse((i * 7919) % width, (i * 104729) % height, width / 20, height / 20);
    }
    painter.end();
    const QString file = dir.filePath(QStringLiteral("%1x%2.jpg").arg(width).arg(height));
    image.save(file, "JPEG", 90);
    return file;
}

unsigned long rootPixmap(Display *display)
{
    const Atom atom = XInternAtom(display, "_XROOTPMAP_ID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    unsigned long pixmap = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1, False, XA_PIXMAP, &type,
                           &format, &count, &after, &data)
                == Success
        && data) {
        if (type == XA_PIXMAP && format == 32 && count == 1)
            pixmap = *reinterpret_cast<unsigned long *>(data);
        XFree(data);
    }
    return pixmap;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The benchmark's own registry, Windows directory and DDE folder, never the user's.
    for (const char *sub : {"config", "data", "runtime"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toLocal8Bit());
    qputenv("PATH", QByteArray(KALEIDON_BIN_DIR) + ':' + qgetenv("PATH"));
    qputenv("QT_QPA_PLATFORM", "xcb");
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "bench_wallpaper_change needs an X display (DISPLAY)\n");
        return 1;
    }
    QApplication app(argc, argv);
    const int runCount = qEnvironmentVariableIsSet("RUNS")
            ? std::max(1, qEnvironmentVariableIntValue("RUNS"))
            : 10;

    QStringList pictures;
    for (int i = 1; i < argc; ++i)
        pictures << QString::fromLocal8Bit(argv[i]);
    if (pictures.isEmpty())
        pictures << makeJpeg(dir, 1920, 1080) << makeJpeg(dir, 6000, 4000);

    platform::RegistryStore store;
    store.setValue(QString::fromLatin1(platform::kPlatformKey), QStringLiteral("DesktopBackend"),
                   QStringLiteral("x11"));

    window::Form1 form;
    core::MainState &s = form.state();
    s.WindowsDir = platform::windowsDirectory();
    s.DesktopKey = QString::fromLatin1(platform::kDesktopKey);
    s.CurrentMode = QStringLiteral("CENTER");
    s.Busy = true;
    form.controls().Option1[1]->setChecked(true);
    s.Busy = false;
    changer::WallpaperApplication &wallpaper = form.wallpaper();
    changer::QpLink &link = form.qpLink();
    if (!link.startViewer()) {
        std::fprintf(stderr, "qp did not start\n");
        return 1;
    }
    const QString saved = wallpaper.savedBitmapPath();
    const QSize root = platform::X11Desktop::connect()->rootSize();

    std::printf("one wallpaper change through QPCommand, centred, qp running, root %dx%d, "
                "median of %d runs\n",
                root.width(), root.height(), runCount);
    for (const QString &picture : pictures) {
        const QString name = QFileInfo(picture).fileName();
        const QString command
                = changer::wallpaperCommand(picture, QStringLiteral("N"), s.WindowsDir);
        // Warm-up: the first decode loads the plugins.
        QString warm = command + QStringLiteral("[ChangeWall]");
        wallpaper.QPCommand(warm);

        const double change = medianMs(runCount, [&] {
            const unsigned long before = rootPixmap(display.get());
            QString c = command + QStringLiteral("[ChangeWall]");
            wallpaper.QPCommand(c);
            return rootPixmap(display.get()) != before;
        });
        const double viewer = medianMs(runCount, [&] { return link.send(command) == 0; });
        const double measure
                = medianMs(runCount, [&] { return changer::readBitmapSize(saved).has_value(); });
        const double registry = medianMs(runCount, [&] {
            wallpaper.WritePlacement();
            return store.setValue(s.DesktopKey, QStringLiteral("TileWallpaper"),
                                  QStringLiteral("0"));
        });
        QImage screen;
        const platform::DesktopLayout layout = platform::readDesktopLayout(store);
        const double compose = medianMs(runCount, [&] {
            auto rows = platform::BitmapRows::open(saved);
            return rows && platform::composeDesktop(layout, rows.get(), root, screen);
        });
        const double upload = medianMs(runCount, [&] {
            auto x11 = platform::X11Desktop::connect();
            return x11 && x11->setRootBackground(screen);
        });
        const double system = medianMs(runCount, [&] {
            return platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, saved,
                                                   platform::SPIF_UPDATEINIFILE
                                                           | platform::SPIF_SENDCHANGE);
        });
        std::printf("change %s %.2f\n", qPrintable(picture), change);
        std::printf("  %-12s QPCommand %8.2f ms\n", qPrintable(name), change);
        std::printf("    qp open + save BMP    %8.2f ms\n", viewer);
        std::printf("    measure the bitmap    %8.2f ms\n", measure);
        std::printf("    registry values       %8.2f ms\n", registry);
        std::printf("    compose %dx%d      %8.2f ms\n", root.width(), root.height(), compose);
        std::printf("    upload to the root    %8.2f ms\n", upload);
        std::printf("    SystemParametersInfoA %8.2f ms (compose + upload + store; target "
                    "under 30 ms)\n",
                    system);
    }
    link.quitAllViewers();
    return 0;
}
