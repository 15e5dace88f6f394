#include "platform/desktop/backend.h"

#include "platform/desktop/gsettings.h"
#include "platform/desktop/output.h"
#include "platform/desktop/pcmanfm.h"
#include "platform/desktop/plasma.h"
#include "platform/desktop/scene.h"
#include "platform/desktop/sway.h"
#include "platform/desktop/wallpaper.h"
#include "platform/desktop/x11.h"
#include "platform/desktop/xfce.h"
#include "platform/registry_store.h"

#include <QtDebug>

namespace platform {

namespace {

// A configured command gets this long to take the picture.
constexpr int kCommandTimeoutMs = 30000;

struct KindNames
{
    DesktopKind kind;
    const char *name;
    const char *title;
};

constexpr KindNames kKinds[] = {
        {DesktopKind::X11, "x11", "X11"},
        {DesktopKind::File, "file", "desktop.png"},
        {DesktopKind::Command, "command", "DesktopCommand"},
        {DesktopKind::Gnome, "gnome", "GNOME"},
        {DesktopKind::Cinnamon, "cinnamon", "Cinnamon"},
        {DesktopKind::Mate, "mate", "MATE"},
        {DesktopKind::Budgie, "budgie", "Budgie"},
        {DesktopKind::Plasma, "plasma", "KDE Plasma"},
        {DesktopKind::Xfce, "xfce", "XFCE"},
        {DesktopKind::Lxqt, "lxqt", "LXQt"},
        {DesktopKind::Lxde, "lxde", "LXDE"},
        {DesktopKind::Sway, "sway", "sway"},
        {DesktopKind::Swaybg, "swaybg", "swaybg"},
};

// The X root window's background pixmap.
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

// The composed desktop in desktop.png, then, for "command", the configured command run
// on it. The desktop these stand for has no setting but the registry's: nothing of its
// own to keep, and at quit it shows the registry's wallpaper again.
class FileBackend : public DesktopBackend
{
public:
    explicit FileBackend(std::optional<QString> command) : command_(std::move(command)) { }

    std::optional<DesktopSetting> keep() override { return std::nullopt; }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        QImage picture;
        if (monitors.empty() || !scene.compose(spanningRect(monitors), monitors, picture))
            return false;
        const QString file = desktopPicturePath();
        if (!writeDesktopPicture(picture, file))
            return false;
        return !command_ || runDesktopCommand(*command_, file, kCommandTimeoutMs);
    }

    bool showsKaleidon() override { return true; }
    bool giveBack(const DesktopSetting &) override { return false; }

private:
    std::optional<QString> command_;
};

} // namespace

QString kindTitle(DesktopKind kind)
{
    for (const KindNames &k : kKinds)
        if (k.kind == kind)
            return QLatin1String(k.title);
    return {};
}

std::optional<DesktopKind> kindFromName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    for (const KindNames &k : kKinds)
        if (lower == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

std::unique_ptr<DesktopBackend> makeDesktopBackend(DesktopKind kind, const RegistryStore &store)
{
    switch (kind) {
    case DesktopKind::X11:
        return std::make_unique<X11Backend>();
    case DesktopKind::File:
        return std::make_unique<FileBackend>(std::nullopt);
    case DesktopKind::Command:
        return std::make_unique<FileBackend>(
                store.value(QString::fromLatin1(kPlatformKey), QStringLiteral("DesktopCommand"))
                        .value_or(QString()));
    case DesktopKind::Gnome:
    case DesktopKind::Budgie:
    case DesktopKind::Cinnamon:
    case DesktopKind::Mate:
        return makeGSettingsBackend(kind);
    case DesktopKind::Plasma:
        return makePlasmaBackend();
    case DesktopKind::Xfce:
        return makeXfceBackend();
    case DesktopKind::Lxqt:
        return makeLxqtBackend();
    case DesktopKind::Lxde:
        return makeLxdeBackend();
    case DesktopKind::Sway:
        return makeSwayBackend();
    case DesktopKind::Swaybg:
        return makeSwaybgBackend();
    }
    return nullptr;
}

} // namespace platform
