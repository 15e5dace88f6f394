#pragma once

#include <QString>

namespace platform {

// Where an installed Kaleidon keeps its parts, relative to the folder of the program
// (<prefix>/bin): the viewer in <prefix>/libexec/kaleidon, data in <prefix>/share/kaleidon.
// In the build tree everything lies beside the program, and that is looked at first.

// The program's own helper (the viewer) beside it, then in the installed libexec
// folder; empty when neither holds it.
QString findHelperProgram(const QString &programDir, const QString &name);

// A data file (the help file) beside the program, then in the installed share folder,
// then in the desktop's data folders (XDG_DATA_DIRS); empty when not found.
QString findDataFile(const QString &programDir, const QString &name);

// The per-user folder for the settings, lists and launch counter when the program is
// started from the desktop's menu or at login: ${XDG_DATA_HOME:-~/.local/share}/kaleidon/files.
QString userFilesFolder();

} // namespace platform
