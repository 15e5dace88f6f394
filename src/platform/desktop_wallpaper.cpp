#include "platform/desktop_wallpaper.h"

#include "platform/desktop_bitmap.h"
#include "platform/desktop_compose.h"
#include "platform/desktop_output.h"
#include "platform/desktop_x11.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"

#include <QImage>
#include <QtDebug>

namespace platform {

namespace {

// A configured command gets this long to take the picture.
constexpr int kCommandTimeoutMs = 30000;

enum class Backend { Auto, X11, File, Command, Unknown };

Backend configuredBackend(const RegistryStore &store)
{
    const QString name
            = store.value(QString::fromLatin1(kPlatformKey), QStringLiteral("DesktopBackend"))
                      .value_or(QString())
                      .trimmed()
                      .toLower();
    if (name.isEmpty() || name == QLatin1String("auto"))
        return Backend::Auto;
    if (name == QLatin1String("x11"))
        return Backend::X11;
    if (name == QLatin1String("file"))
        return Backend::File;
    if (name == QLatin1String("command"))
        return Backend::Command;
    qWarning("Unknown DesktopBackend: %s", qPrintable(name));
    return Backend::Unknown;
}

bool showInFile(const RegistryStore &store, Backend backend, const QImage &screen)
{
    const QString file = desktopPicturePath();
    if (!writeDesktopPicture(screen, file))
        return false;
    if (backend != Backend::Command)
        return true;
    const QString command
            = store.value(QString::fromLatin1(kPlatformKey), QStringLiteral("DesktopCommand"))
                      .value_or(QString());
    return runDesktopCommand(command, file, kCommandTimeoutMs);
}

} // namespace

bool SystemParametersInfoA(uint32_t action, uint32_t param, const QString &path, uint32_t flags)
{
    Q_UNUSED(param)
    if (action != SPI_SETDESKWALLPAPER)
        return false;
    RegistryStore store;
    const DesktopLayout layout = readDesktopLayout(store);

    // The bitmap is opened once; only the part the screen shows is read from it.
    std::unique_ptr<BitmapRows> picture;
    if (!isNoWallpaper(path)) {
        picture = BitmapRows::open(path);
        if (!picture)
            qWarning("Cannot read the wallpaper bitmap: %s", qPrintable(path));
    }
    bool pictureShown = isNoWallpaper(path) || picture;

    Backend backend = configuredBackend(store);
    std::unique_ptr<X11Desktop> x11;
    if (backend == Backend::Auto || backend == Backend::X11) {
        x11 = X11Desktop::connect();
        if (backend == Backend::Auto)
            backend = x11 ? Backend::X11 : Backend::File;
    }
    QSize screenSize;
    if (backend == Backend::X11) {
        if (x11)
            screenSize = x11->rootSize();
        else
            qWarning("No X display answers for the desktop wallpaper");
    } else if (backend == Backend::File || backend == Backend::Command) {
        const ScreenMetrics metrics = ScreenMetrics::primary();
        screenSize = QSize(metrics.widthPixels, metrics.heightPixels);
    }
    QImage screen;
    if (!screenSize.isEmpty())
        pictureShown = composeDesktop(layout, picture.get(), screenSize, screen) && pictureShown;

    // A bitmap that cannot be read leaves "Wallpaper" as it was.
    bool stored = true;
    if (pictureShown && (flags & SPIF_UPDATEINIFILE))
        stored = store.setValue(QString::fromLatin1(kDesktopKey), QStringLiteral("Wallpaper"),
                                path);
    // SPIF_SENDCHANGE: every backend shows the change at once; there is nobody to tell.

    bool shown = false;
    if (screen.isNull())
        qWarning("No screen to show the desktop wallpaper on");
    else if (backend == Backend::X11)
        shown = x11->setRootBackground(std::move(screen));
    else
        shown = showInFile(store, backend, screen);
    return pictureShown && stored && shown;
}

} // namespace platform
