#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class ReadySignal;

// Window styles a started program is asked to show its window in (ShowWindow's values).
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINNOACTIVE = 6;

// The environment variable through which a started program learns its window style.
inline constexpr char kShowWindowVariable[] = "KALEIDON_SHOW_WINDOW";

// A program beside our own executable, then in the installed libexec folder, then
// on PATH; empty when not found.
QString findProgram(const QString &name);

// Starts a program with an argument list, never through a shell, without waiting
// (it is reaped when it ends, so it leaves no zombie behind); the window style travels
// in the child's environment. pid, when given, receives
// the started process's id. With a ready signal, the child gets its writing end
// (named in its environment) and this process lets go of it.
bool startProgram(const QString &program, const QStringList &arguments, int windowStyle,
                  qint64 *pid = nullptr, ReadySignal *ready = nullptr);

// Opens a text file in the user's editor without waiting, in a normal window: a
// "notepad" program on PATH when there is one, else the desktop's opener for text
// files (xdg-open). False when neither could be started.
bool startTextEditor(const QString &file);

// The window style this process was started with (SW_SHOWNORMAL when none).
int startedWindowStyle();

} // namespace platform
