#include "platform/desktop/wallpaper.h"

#include "platform/desktop/backends.h"
#include "platform/desktop/bitmap.h"
#include "platform/desktop/compose.h"
#include "platform/desktop/detect.h"
#include "platform/desktop/files.h"
#include "platform/desktop/scene.h"
#include "platform/desktop/session.h"
#include "platform/registry_store.h"

#include <QtDebug>

namespace platform {

namespace {

void report(DesktopSession *session, const QString &text)
{
    if (session)
        session->report(text);
    else
        qWarning("%s", qPrintable(text));
}

// The backends to try in order: the configured one alone, or those "auto" detects.
std::vector<DesktopKind> backendsToTry(const RegistryStore &store, DesktopSession *session)
{
    const QString name
            = store.value(QString::fromLatin1(kPlatformKey), QStringLiteral("DesktopBackend"))
                      .value_or(QString())
                      .trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return detectDesktops(currentDesktopEnvironment());
    if (const auto kind = kindFromName(name))
        return {*kind};
    report(session, QStringLiteral("DesktopBackend「%1」は使えない値です。").arg(name));
    return {};
}

QString failureText(DesktopKind failed, const DesktopKind *next)
{
    if (!next)
        return QStringLiteral("%1 に壁紙を設定できませんでした。").arg(kindTitle(failed));
    return QStringLiteral("%1 に壁紙を設定できませんでした。%2 で設定します。")
            .arg(kindTitle(failed), kindTitle(*next));
}

} // namespace

bool SystemParametersInfoA(uint32_t action, uint32_t param, const QString &path, uint32_t flags)
{
    Q_UNUSED(param)
    if (action != SPI_SETDESKWALLPAPER)
        return false;
    RegistryStore store;
    DesktopSession *session = DesktopSession::current();

    // The bitmap is opened once; only the part the screen shows is read from it.
    std::unique_ptr<BitmapRows> picture;
    if (!isNoWallpaper(path)) {
        picture = BitmapRows::open(path);
        if (!picture)
            qWarning("Cannot read the wallpaper bitmap: %s", qPrintable(path));
    }
    DesktopScene scene(readDesktopLayout(store), picture.get(), primaryScreenSize());

    const std::vector<DesktopKind> kinds = backendsToTry(store, session);
    bool shown = false;
    for (size_t i = 0; i < kinds.size() && !shown; ++i) {
        const auto backend = makeDesktopBackend(kinds[i], store);
        if (session)
            session->beforeChange(kinds[i], *backend);
        shown = backend->show(scene);
        if (!shown)
            report(session, failureText(kinds[i], i + 1 < kinds.size() ? &kinds[i + 1] : nullptr));
    }
    // The pictures of earlier changes are shown no more.
    if (shown)
        removeDesktopPictures(scene.files().written()
                              + (session ? session->keptValues() : QStringList()));

    // A bitmap that cannot be read leaves "Wallpaper" as it was.
    const bool pictureShown = (isNoWallpaper(path) || picture) && !scene.pictureFailed();
    bool stored = true;
    if (pictureShown && (flags & SPIF_UPDATEINIFILE))
        stored = store.setValue(QString::fromLatin1(kDesktopKey), QStringLiteral("Wallpaper"),
                                path);
    // SPIF_SENDCHANGE: every backend shows the change at once; there is nobody to tell.
    return pictureShown && stored && shown;
}

} // namespace platform
