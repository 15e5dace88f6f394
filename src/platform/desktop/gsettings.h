#pragma once

#include "platform/desktop/backend.h"

namespace platform {

// The desktops that read their wallpaper from GSettings, one picture for all monitors
// shown "spanned": the composed desktop one to one. GNOME and Budgie read
// org.gnome.desktop.background (picture-uri and picture-uri-dark), Cinnamon
// org.cinnamon.desktop.background, MATE org.mate.background (a path).
std::unique_ptr<DesktopBackend> makeGnomeBackend(const RegistryStore &);
std::unique_ptr<DesktopBackend> makeCinnamonBackend(const RegistryStore &);
std::unique_ptr<DesktopBackend> makeMateBackend(const RegistryStore &);

// A GVariant string literal of the text ('...' with \\ and \' escaped), as gsettings
// reads it.
QString gvariantString(const QString &text);
// The text of a GVariant string literal as gsettings prints it; nullopt when it is none.
std::optional<QString> parseGVariantString(const QString &literal);

} // namespace platform
