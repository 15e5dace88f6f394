#pragma once

#include "platform/desktop/backend.h"

#include <QStringList>

namespace platform {

// sway: each output gets its own picture through "swaymsg output NAME bg FILE fill"
// (the picture is the output's size: one to one). What sway showed before is read from
// the command line of the swaybg it runs, and given back the same way.
std::unique_ptr<DesktopBackend> makeSwayBackend(const RegistryStore &);

// Other wlroots compositors: Kaleidon runs a swaybg of its own with a picture per
// output and ends the one that ran before; at quit it ends its own and starts the old
// one again with its command line.
std::unique_ptr<DesktopBackend> makeSwaybgBackend(const RegistryStore &);

// A path as one argument of a sway command: quoted for sway's parser and again for the
// word expansion sway applies to file names, so nothing in it is run or expanded.
// nullopt for a path no quoting can carry (one with a quote or a line break).
std::optional<QString> swayQuotedPath(const QString &path);

// An output name as sway takes it; nullopt for one with anything but letters, digits
// and "_.:*-".
std::optional<QString> swayOutputName(const QString &name);

// The sway commands that set the backgrounds a swaybg command line shows
// (-o output -i image -m mode -c colour, repeated), the "*" output first. Empty when the
// line holds nothing sway can take.
QStringList swayCommandsForSwaybg(const QStringList &arguments);

} // namespace platform
