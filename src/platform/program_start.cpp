#include "platform/program_start.h"

#include "platform/install_paths.h"
#include "platform/ready_signal.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <fcntl.h>

namespace platform {

QString findProgram(const QString &name)
{
    const QString own = findHelperProgram(QCoreApplication::applicationDirPath(), name);
    return own.isEmpty() ? QStandardPaths::findExecutable(name) : own;
}

bool startProgram(const QString &program, const QStringList &arguments, int windowStyle,
                  qint64 *pid, ReadySignal *ready)
{
    const QString resolved = findProgram(program);
    if (resolved.isEmpty())
        return false;
    QProcess process;
    process.setProgram(resolved);
    process.setArguments(arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kShowWindowVariable), QString::number(windowStyle));
    const int readyEnd = ready && ready->isValid() ? ready->writingEnd() : -1;
    if (readyEnd >= 0)
        env.insert(QString::fromLatin1(kReadyVariable), QString::number(readyEnd));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    // The writing end is inheritable for this start only (programs are started from
    // the user-interface thread alone): close-on-exec for anything started later.
    if (readyEnd >= 0)
        ::fcntl(readyEnd, F_SETFD, 0);
    const bool started = process.startDetached(pid);
    if (ready)
        ready->closeWritingEnd();
    return started;
}

bool startTextEditor(const QString &file)
{
    const QString notepad = QStandardPaths::findExecutable(QStringLiteral("notepad"));
    const QString editor = notepad.isEmpty() ? QStringLiteral("xdg-open") : notepad;
    return startProgram(editor, {file}, SW_SHOWNORMAL);
}

int startedWindowStyle()
{
    bool ok = false;
    const int style = qEnvironmentVariableIntValue(kShowWindowVariable, &ok);
    return ok ? style : SW_SHOWNORMAL;
}

} // namespace platform
