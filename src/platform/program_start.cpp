#include "platform/program_start.h"

#include "platform/install_paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace platform {

QString findProgram(const QString &name)
{
    const QString own = findHelperProgram(QCoreApplication::applicationDirPath(), name);
    return own.isEmpty() ? QStandardPaths::findExecutable(name) : own;
}

bool startProgram(const QString &program, const QStringList &arguments, int windowStyle,
                  qint64 *pid)
{
    const QString resolved = findProgram(program);
    if (resolved.isEmpty())
        return false;
    QProcess process;
    process.setProgram(resolved);
    process.setArguments(arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kShowWindowVariable), QString::number(windowStyle));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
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
