// Time to compose a 1920 x 1080 desktop from a bitmap and to hand it to the X server.
// Upload figures need an X display (DISPLAY); its root should be 1920 x 1080.
#include "platform/desktop/bitmap.h"
#include "platform/desktop/compose.h"
#include "platform/desktop/wallpaper.h"
#include "platform/desktop/x11.h"
#include "platform/registry_store.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 15;

// Median of kRuns runs, in milliseconds.
double medianMs(const std::function<bool()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString makeBitmap(const QTemporaryDir &dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    const QString file = dir.filePath(QStringLiteral("%1x%2.bmp").arg(width).arg(height));
    image.save(file, "BMP");
    return file;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The benchmark's own registry and Windows directory, never the user's.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());

    const QSize screen(1920, 1080);
    const QString bitmaps[] = {makeBitmap(dir, 1920, 1080), makeBitmap(dir, 6000, 4000)};
    std::printf("compose a %dx%d desktop (median of %d runs; target under 30 ms for 1920x1080)\n",
                screen.width(), screen.height(), kRuns);
    for (const QString &file : bitmaps) {
        for (const bool tile : {false, true}) {
            platform::DesktopLayout layout;
            layout.tile = tile;
            const double ms = medianMs([&] {
                auto picture = platform::BitmapRows::open(file);
                QImage out;
                return picture && platform::composeDesktop(layout, picture.get(), screen, out);
            });
            std::printf("  %-14s %-8s %8.2f ms\n", qPrintable(QFileInfo(file).completeBaseName()),
                        tile ? "tiled" : "centred", ms);
        }
    }

    if (!platform::X11Desktop::connect()) {
        std::printf("no X display: upload not measured\n");
        return 0;
    }
    platform::RegistryStore store;
    store.setValue(QString::fromLatin1(platform::kPlatformKey), QStringLiteral("DesktopBackend"),
                   QStringLiteral("x11"));
    const QSize root = platform::X11Desktop::connect()->rootSize();
    std::printf("compose and upload to the root window (%dx%d), SystemParametersInfoA\n",
                root.width(), root.height());
    for (const QString &file : bitmaps) {
        const double ms = medianMs([&] {
            return platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file,
                                                   platform::SPIF_UPDATEINIFILE
                                                           | platform::SPIF_SENDCHANGE);
        });
        std::printf("  %-14s centred  %8.2f ms\n", qPrintable(QFileInfo(file).completeBaseName()),
                    ms);
    }
    return 0;
}
