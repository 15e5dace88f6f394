#pragma once

#include "platform/desktop/backend.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The composed desktop in desktop.png: the file backend. The desktop it stands for has
// no setting but the registry's: nothing of its own to keep, and at quit it shows the
// registry's wallpaper again.
std::unique_ptr<DesktopBackend> makeFileBackend(const RegistryStore &);
// The same, then the registry's DesktopCommand run on the picture: the command backend.
std::unique_ptr<DesktopBackend> makeCommandBackend(const RegistryStore &store);

// Where the file and command backends put the composed desktop.
QString desktopPicturePath();

// Writes the picture as PNG atomically: the old file stays whole when this fails.
bool writeDesktopPicture(const QImage &picture, const QString &filePath);

// Splits a command line into words as a shell would (blanks separate; '...' keeps
// everything; "..." keeps all but \" \\ \$ \`; a backslash outside quotes keeps the next
// character) without expanding anything. nullopt on an unclosed quote or a trailing
// backslash.
std::optional<QStringList> splitCommandWords(const QString &commandLine);

// Runs the command (its words, %1 replaced by the picture's path) without a shell and
// waits at most timeoutMs; true when it exits normally with status 0.
bool runDesktopCommand(const QString &commandLine, const QString &picturePath, int timeoutMs);

} // namespace platform
