#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class DesktopScene;
class RegistryStore;

// The ways Kaleidon can hand its picture to a desktop. Each has one row in the table of
// backends (platform/desktop/backends.cpp), which names, makes and detects it.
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

// Makes a backend for one change or one quit. Every backend's maker has this form; the
// registry is there for those configured in it (the command backend's command).
using DesktopBackendMaker = std::unique_ptr<DesktopBackend> (*)(const RegistryStore &store);

} // namespace platform
