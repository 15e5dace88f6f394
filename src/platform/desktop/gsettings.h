#pragma once

#include "platform/desktop/backend.h"

namespace platform {

// The desktops that read their wallpaper from GSettings: GNOME and Budgie
// (org.gnome.desktop.background, picture-uri and picture-uri-dark), Cinnamon
// (org.cinnamon.desktop.background) and MATE (org.mate.background, a path). One picture
// for all monitors, shown "spanned": the composed desktop one to one.
std::unique_ptr<DesktopBackend> makeGSettingsBackend(DesktopKind kind);

// A GVariant string literal of the text ('...' with \\ and \' escaped), as gsettings
// reads it.
QString gvariantString(const QString &text);
// The text of a GVariant string literal as gsettings prints it; nullopt when it is none.
std::optional<QString> parseGVariantString(const QString &literal);

} // namespace platform
