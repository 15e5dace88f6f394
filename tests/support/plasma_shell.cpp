#include "support/plasma_shell.h"

#include "support/session_bus_call.h"
#include "support/wait_for.h"

#include <QFile>
#include <QStandardPaths>

namespace testing_support {

namespace {

// Starting up takes about 2 s here; a loaded machine may take much longer.
constexpr int kStartMs = 60000;

QString logTail(const QString &file)
{
    QFile log(file);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll().right(2000));
}

} // namespace

QString PlasmaShell::start(const QString &logFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("plasmashell")).isEmpty())
        return QStringLiteral("plasmashell is not installed (scripts/deps.sh installs it)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    environment.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    environment.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    // The services the bus starts for the shell need its display and session.
    QProcess update;
    update.setProcessEnvironment(environment);
    update.setStandardOutputFile(logFile, QIODevice::Append);
    update.setStandardErrorFile(logFile, QIODevice::Append);
    update.start(QStringLiteral("dbus-update-activation-environment"), {QStringLiteral("--all")});
    if (!update.waitForFinished(30000) || update.exitCode() != 0)
        return QStringLiteral("the session bus did not take the shell's environment");
    if (!shell_.start(QStringLiteral("plasmashell"), {QStringLiteral("--no-respawn")}, environment,
                      logFile))
        return QStringLiteral("plasmashell did not start");
    const QProcess &process = shell_.process();
    const bool ready = waitFor(
            [&] {
                return process.state() == QProcess::NotRunning
                        || evaluate(QStringLiteral("print(desktops().length)")).toInt() > 0;
            },
            kStartMs);
    if (!ready || process.state() == QProcess::NotRunning)
        return QStringLiteral("plasmashell did not start up; its log ends:\n") + logTail(logFile);
    return {};
}

QString PlasmaShell::evaluate(const QString &script) const
{
    const QString answer
            = sessionBusCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                             QStringLiteral("org.kde.PlasmaShell.evaluateScript"), {script});
    // The answer is "('TEXT',)".
    if (!answer.startsWith(QLatin1String("('")) || !answer.endsWith(QLatin1String("',)")))
        return {};
    return answer.mid(2, answer.size() - 5).trimmed();
}

} // namespace testing_support
