#include "support/gnome_shell.h"

#include "support/session_bus_call.h"
#include "support/wait_for.h"

#include <QFile>
#include <QStandardPaths>

namespace testing_support {

namespace {

// Starting up takes 1-3 s here; a loaded machine may take much longer.
constexpr int kStartMs = 60000;

// A method of the shell called over the session bus; its answer, empty when it failed.
QString gdbusCall(const QString &path, const QString &method, const QStringList &arguments)
{
    return sessionBusCall(QStringLiteral("org.gnome.Shell"), path, method, arguments);
}

QString logTail(const QString &file)
{
    QFile log(file);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = log.readAll();
    return QString::fromUtf8(text.right(2000));
}

} // namespace

QString HeadlessGnomeShell::start(const QList<QSize> &monitors, const QString &logFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gnome-shell")).isEmpty())
        return QStringLiteral("gnome-shell is not installed (scripts/deps.sh installs it)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--wayland"),
                          QStringLiteral("--no-x11"), QStringLiteral("--unsafe-mode"),
                          QStringLiteral("--wayland-display=kaleidon-gnome")};
    for (const QSize &size : monitors)
        arguments << QStringLiteral("--virtual-monitor")
                  << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (!shell_.start(QStringLiteral("gnome-shell"), arguments, environment, logFile))
        return QStringLiteral("gnome-shell did not start");
    const QProcess &process = shell_.process();
    const bool ready = waitFor(
            [&] {
                return process.state() == QProcess::NotRunning
                        || eval(QStringLiteral("!Main.layoutManager._startingUp"))
                        == QLatin1String("(true, 'true')");
            },
            kStartMs);
    if (!ready || process.state() == QProcess::NotRunning)
        return QStringLiteral("GNOME Shell did not start up; its log ends:\n") + logTail(logFile);
    if (eval(QStringLiteral("Main.overview.hide(); Main.messageTray._bannerBin.hide(); true"))
        != QLatin1String("(true, 'true')"))
        return QStringLiteral("GNOME Shell does not run scripts (it needs --unsafe-mode)");
    // The overview's closing animation ends before any screenshot is taken.
    waitFor([this] {
        return eval(QStringLiteral("Main.overview.visible || Main.overview.animationInProgress"))
                == QLatin1String("(true, 'false')");
    });
    return {};
}

QString HeadlessGnomeShell::eval(const QString &script) const
{
    return gdbusCall(QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell.Eval"),
                     {script});
}

QList<QRect> HeadlessGnomeShell::monitors() const
{
    // Each monitor as "x y width height", the primary first, joined by ";".
    QString answer = eval(
            QStringLiteral("let d = global.display; let p = d.get_primary_monitor(); let all = [];"
                           "for (let i = 0; i < d.get_n_monitors(); ++i) {"
                           "    let g = d.get_monitor_geometry(i);"
                           "    let text = [g.x, g.y, g.width, g.height].join(' ');"
                           "    if (i === p) all.unshift(text); else all.push(text);"
                           "}"
                           "all.join(';')"));
    answer.remove(QLatin1String("(true, '")).remove(QLatin1String("')")).remove(QLatin1Char('"'));
    QList<QRect> monitors;
    for (const QString &monitor : answer.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList n = monitor.split(QLatin1Char(' '));
        if (n.size() == 4)
            monitors << QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    }
    return monitors;
}

QImage HeadlessGnomeShell::screenshot(const QString &file) const
{
    QFile::remove(file);
    const QString answer = gdbusCall(QStringLiteral("/org/gnome/Shell/Screenshot"),
                                     QStringLiteral("org.gnome.Shell.Screenshot.Screenshot"),
                                     {QStringLiteral("false"), QStringLiteral("false"), file});
    if (!answer.startsWith(QLatin1String("(true")))
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

} // namespace testing_support
