#include "platform/desktop/backends.h"

#include "platform/desktop/gsettings.h"
#include "platform/desktop/output.h"
#include "platform/desktop/pcmanfm.h"
#include "platform/desktop/plasma.h"
#include "platform/desktop/sway.h"
#include "platform/desktop/x11.h"
#include "platform/desktop/xfce.h"

#include <iterator>

namespace platform {

namespace {

// A new backend needs its DesktopKind, its maker (in a file of its own) and a row here.
constexpr DesktopBackendInfo kBackends[] = {
        {DesktopKind::X11, "x11", "X11", makeX11Backend, "", nullptr},
        {DesktopKind::File, "file", "desktop.png", makeFileBackend, "", nullptr},
        {DesktopKind::Command, "command", "DesktopCommand", makeCommandBackend, "", nullptr},
        {DesktopKind::Plasma, "plasma", "KDE Plasma", makePlasmaBackend, "kde",
         "org.kde.plasmashell"},
        {DesktopKind::Gnome, "gnome", "GNOME", makeGnomeBackend,
         "gnome:gnome-classic:gnome-flashback:unity", "org.gnome.Shell"},
        {DesktopKind::Budgie, "budgie", "Budgie", makeGnomeBackend, "budgie", nullptr},
        {DesktopKind::Cinnamon, "cinnamon", "Cinnamon", makeCinnamonBackend, "x-cinnamon:cinnamon",
         "org.Cinnamon"},
        {DesktopKind::Mate, "mate", "MATE", makeMateBackend, "mate", nullptr},
        {DesktopKind::Xfce, "xfce", "XFCE", makeXfceBackend, "xfce", "org.xfce.xfdesktop"},
        {DesktopKind::Lxqt, "lxqt", "LXQt", makeLxqtBackend, "lxqt", nullptr},
        {DesktopKind::Lxde, "lxde", "LXDE", makeLxdeBackend, "lxde", nullptr},
        {DesktopKind::Sway, "sway", "sway", makeSwayBackend, "sway", nullptr},
        {DesktopKind::Swaybg, "swaybg", "swaybg", makeSwaybgBackend,
         "hyprland:river:wayfire:labwc:niri", nullptr},
};

constexpr bool eachKindOnce()
{
    for (auto a = std::begin(kBackends); a != std::end(kBackends); ++a)
        for (auto b = std::next(a); b != std::end(kBackends); ++b)
            if (a->kind == b->kind)
                return false;
    return true;
}
static_assert(eachKindOnce(), "a desktop kind has two rows");

const DesktopBackendInfo *backendOf(DesktopKind kind)
{
    for (const DesktopBackendInfo &backend : kBackends)
        if (backend.kind == kind)
            return &backend;
    return nullptr;
}

} // namespace

std::span<const DesktopBackendInfo> desktopBackends()
{
    return kBackends;
}

QString kindTitle(DesktopKind kind)
{
    const DesktopBackendInfo *backend = backendOf(kind);
    return backend ? QLatin1String(backend->title) : QString();
}

std::optional<DesktopKind> kindFromName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    for (const DesktopBackendInfo &backend : kBackends)
        if (lower == QLatin1String(backend.name))
            return backend.kind;
    return std::nullopt;
}

std::unique_ptr<DesktopBackend> makeDesktopBackend(DesktopKind kind, const RegistryStore &store)
{
    const DesktopBackendInfo *backend = backendOf(kind);
    return backend ? backend->make(store) : nullptr;
}

} // namespace platform
