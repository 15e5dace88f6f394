#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class DesktopScene;
class RegistryStore;

// The ways Kaleidon can hand its picture to a desktop; the DesktopBackend value names
// one ("x11", "gnome", ...), or "auto".
enum class DesktopKind {
    X11,
    File,
    Command,
    Gnome,
    Cinnamon,
    Mate,
    Budgie,
    Plasma,
    Xfce,
    Lxqt,
    Lxde,
    Sway,
    Swaybg
};

// The desktop's name as users know it, for messages ("GNOME", "KDE Plasma", ...).
QString kindTitle(DesktopKind kind);
// nullopt for "auto" and for names no kind has.
std::optional<DesktopKind> kindFromName(const QString &name);

// A desktop's own setting, value by value as the backend reads it (nullopt: the value
// was not set), kept to be given back at quit.
using DesktopSetting = std::vector<std::pair<QString, std::optional<QString>>>;

// One way of setting the wallpaper of one kind of desktop.
class DesktopBackend
{
public:
    virtual ~DesktopBackend() = default;

    // The desktop's setting now; nullopt when it cannot be read (nothing to give back).
    virtual std::optional<DesktopSetting> keep() = 0;
    // Hands the scene to the desktop; false when the desktop did not take it.
    virtual bool show(DesktopScene &scene) = 0;
    // True while the desktop shows a picture Kaleidon gave it.
    virtual bool showsKaleidon() = 0;
    // Puts a kept setting back; false when it could not.
    virtual bool giveBack(const DesktopSetting &setting) = 0;
};

std::unique_ptr<DesktopBackend> makeDesktopBackend(DesktopKind kind, const RegistryStore &store);

} // namespace platform
