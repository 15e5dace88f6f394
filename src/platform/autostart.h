#pragma once

#include <QString>
#include <optional>

namespace platform {

// Start at login through the desktop's autostart folder:
// ${XDG_CONFIG_HOME:-~/.config}/autostart/io.github.kaleidon.Kaleidon.desktop, named
// after the program's desktop entry.
QString autostartFile();

// The entry's name before the desktop entry took the program's AppStream id
// (autostart/kaleidon.desktop). An entry found there counts as enabled, keeps starting
// the program, and goes when the entry is written again or switched off.
QString oldAutostartFile();

// One argument of a desktop entry's Exec key, quoted so that it stays one argument:
// plain when it holds no reserved character, else in double quotes with `"`, `` ` ``,
// `$` and `\` escaped; then escaped again as the entry's string value (`\` doubled) and
// with `%` doubled, so no field code can be read into it. None when the argument holds a
// control character other than a line feed, a tab or a carriage return, which have
// escapes: no other can stand in a desktop entry.
std::optional<QString> desktopExecArgument(const QString &argument);

// The autostart entry's text: the program started in the per-user folder; none when the
// program's path cannot stand in an entry.
std::optional<QString> autostartEntry(const QString &program);

// Whether the autostart entry exists, under its name or the old one.
bool autostartEnabled();

// Writes the entry for the program (atomically) or removes it, and removes an entry of
// the old name either way; false with error (in Japanese, when given) when that failed,
// and then the old state stays.
bool setAutostart(bool on, const QString &program, QString *error = nullptr);

} // namespace platform
