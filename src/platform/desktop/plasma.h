#pragma once

#include "platform/desktop/backend.h"

#include <QRect>

namespace platform {

// KDE Plasma: a script for the shell's scripting interface (org.kde.plasmashell,
// /PlasmaShell, org.kde.PlasmaShell.evaluateScript) gives each desktop containment its
// screen's picture, centred one to one ("FillMode" 6). What each containment had is read
// from the shell's configuration file and given back by a second script.
std::unique_ptr<DesktopBackend> makePlasmaBackend(const RegistryStore &);

// A picture for each screen geometry, and the one for a containment on no known screen.
struct PlasmaPictures
{
    std::vector<std::pair<QRect, QString>> byScreen; // geometry, file path
    QString fallback;
};

// The script that shows the pictures.
QString plasmaShowScript(const PlasmaPictures &pictures);
// The script that gives each containment back its kept wallpaper plugin, image and
// fill mode ("<id>/plugin", "<id>/Image", "<id>/FillMode" in the setting).
QString plasmaGiveBackScript(const DesktopSetting &setting);
// What the desktop containments of plasma-org.kde.plasma.desktop-appletsrc hold, in
// the form plasmaGiveBackScript takes.
DesktopSetting readPlasmaWallpapers(const QString &configText);

} // namespace platform
