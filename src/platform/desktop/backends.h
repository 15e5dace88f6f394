#pragma once

#include "platform/desktop/backend.h"

#include <QString>
#include <memory>
#include <optional>
#include <span>

namespace platform {

// One backend: everything that names, makes and detects it.
struct DesktopBackendInfo
{
    DesktopKind kind;
    const char *name; // the DesktopBackend value that chooses it
    const char *title; // the desktop's name as users know it, for messages
    DesktopBackendMaker make;
    // The names in XDG_CURRENT_DESKTOP that mean this desktop (lower case, separated
    // by ':'); "" for none.
    const char *desktopNames;
    // The name its shell owns on the session bus; nullptr for none.
    const char *busName;
};

// Every backend, each kind once, in the order "auto" asks the session bus: when
// several shells answer, the first one's backend is tried.
std::span<const DesktopBackendInfo> desktopBackends();

// The desktop's name as users know it, for messages ("GNOME", "KDE Plasma", ...).
QString kindTitle(DesktopKind kind);
// nullopt for "auto" and for names no kind has.
std::optional<DesktopKind> kindFromName(const QString &name);

std::unique_ptr<DesktopBackend> makeDesktopBackend(DesktopKind kind, const RegistryStore &store);

} // namespace platform
