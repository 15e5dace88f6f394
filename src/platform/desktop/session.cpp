#include "platform/desktop/session.h"

#include "platform/desktop/backends.h"
#include "platform/desktop/bitmap.h"
#include "platform/desktop/compose.h"
#include "platform/desktop/files.h"
#include "platform/desktop/scene.h"
#include "platform/registry_store.h"

#include <QtDebug>
#include <utility>

namespace platform {

namespace {

// The sessions alive, newest first through previous_: the one process-wide link the
// free wallpaper call has to the main window's session.
DesktopSession *newestSession = nullptr;

// The registry's wallpaper, composed as any change is; inUse gets the files it wrote.
bool showRegistryWallpaper(const RegistryStore &store, DesktopBackend &backend, QStringList &inUse)
{
    const QString path = store.value(QString::fromLatin1(kDesktopKey), QStringLiteral("Wallpaper"))
                                 .value_or(QString());
    std::unique_ptr<BitmapRows> picture;
    if (!isNoWallpaper(path))
        picture = BitmapRows::open(path);
    DesktopScene scene(readDesktopLayout(store), picture.get(), primaryScreenSize());
    const bool shown = backend.show(scene);
    inUse += scene.files().written();
    return shown;
}

} // namespace

DesktopSession::DesktopSession(QObject *parent) : QObject(parent), previous_(newestSession)
{
    newestSession = this;
}

DesktopSession::~DesktopSession()
{
    for (DesktopSession **link = &newestSession; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            break;
        }
    }
}

DesktopSession *DesktopSession::current()
{
    return newestSession;
}

void DesktopSession::beforeChange(DesktopKind kind, DesktopBackend &backend)
{
    for (const Changed &c : changed_)
        if (c.kind == kind)
            return;
    changed_.push_back({kind, backend.keep()});
}

void DesktopSession::report(const QString &text)
{
    qWarning("%s", qPrintable(text));
    recent_.append(text);
    if (reported_.contains(text))
        return;
    reported_.append(text);
    emit problem(text);
}

QStringList DesktopSession::takeRecentProblems()
{
    return std::exchange(recent_, {});
}

QStringList DesktopSession::keptValues() const
{
    QStringList values;
    for (const Changed &c : changed_)
        for (const auto &[name, value] : c.kept.value_or(DesktopSetting()))
            if (value)
                values.append(*value);
    return values;
}

void DesktopSession::restore()
{
    const RegistryStore store;
    bool allGivenBack = true;
    QStringList inUse = keptValues();
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) {
        const auto backend = makeDesktopBackend(it->kind, store);
        if (!backend->showsKaleidon())
            continue;
        if (it->kept && backend->giveBack(*it->kept))
            continue;
        if (!showRegistryWallpaper(store, *backend, inUse)) {
            allGivenBack = false;
            report(QStringLiteral("%1 の壁紙を元に戻せませんでした。").arg(kindTitle(it->kind)));
        }
    }
    // The pictures handed to desktops are no longer shown, but those the kept settings
    // name (an earlier run's, still the desktop's own) and those just shown again.
    if (allGivenBack)
        removeDesktopPictures(inUse);
    changed_.clear();
}

} // namespace platform
