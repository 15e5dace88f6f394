#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// How long a desktop's own tool gets to answer before it counts as failed.
inline constexpr int kDesktopToolTimeoutMs = 5000;

struct ProgramResult
{
    bool ok = false; // started, ended normally with status 0
    QByteArray output; // its standard output
};

// Runs a program with an argument list (never through a shell), waiting at most
// timeoutMs for it to end; a program that takes longer is killed. Its error output
// goes to ours.
ProgramResult runProgram(const QString &program, const QStringList &arguments,
                         int timeoutMs = kDesktopToolTimeoutMs);

} // namespace platform
