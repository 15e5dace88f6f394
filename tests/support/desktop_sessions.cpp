#include "support/desktop_sessions.h"

#include "support/wait_for.h"

#include <QFile>

namespace testing_support {

bool runTool(const QString &program, const QStringList &arguments, QByteArray *output,
             int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::start(const QString &program, const QStringList &arguments,
                         const QProcessEnvironment &environment, const QString &logFile)
{
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment);
    if (logFile.isEmpty()) {
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else {
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->setStandardOutputFile(logFile, QIODevice::Append);
    }
    process_->start(program, arguments);
    return process_->waitForStarted();
}

void ChildProcess::stop()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished();
    }
}

PrivateXServer::~PrivateXServer()
{
    server_.stop();
    if (!display_.isEmpty())
        qputenv("DISPLAY", oldDisplay_);
}

bool PrivateXServer::start(int width, int height)
{
    int n = 150;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        ++n;
    const QString name = QStringLiteral(":%1").arg(n);
    if (!server_.start(QStringLiteral("Xvfb"),
                       {name, QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(width).arg(height),
                        QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")}))
        return false;
    if (!waitFor([n] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); }))
        return false;
    oldDisplay_ = qgetenv("DISPLAY");
    display_ = name;
    qputenv("DISPLAY", name.toLocal8Bit());
    return waitFor([] { return runTool(QStringLiteral("xdpyinfo"), {}); });
}

void PrivateXServer::kill()
{
    server_.process().kill();
    server_.process().waitForFinished(10000);
}

PrivateSessionBus::~PrivateSessionBus()
{
    if (!address_.isEmpty()) {
        if (hadAddress_)
            qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    daemon_.stop();
}

bool PrivateSessionBus::start()
{
    if (!daemon_.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")}))
        return false;
    QProcess &p = daemon_.process();
    if (!waitFor([&p] { return p.canReadLine() || p.state() == QProcess::NotRunning; }))
        return false;
    const QString address = QString::fromUtf8(p.readLine()).trimmed();
    if (address.isEmpty())
        return false;
    use(address);
    return true;
}

bool PrivateSessionBus::start(const QString &logFile)
{
    const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    if (!daemon_.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--address=unix:path=") + socket},
                       QProcessEnvironment::systemEnvironment(), logFile))
        return false;
    const QProcess &p = daemon_.process();
    if (!waitFor([&] { return QFile::exists(socket) || p.state() == QProcess::NotRunning; })
        || p.state() == QProcess::NotRunning)
        return false;
    use(QStringLiteral("unix:path=") + socket);
    return true;
}

void PrivateSessionBus::use(const QString &address)
{
    address_ = address;
    hadAddress_ = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    oldAddress_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

bool PrivateSessionBus::hasOwner(const QString &name) const
{
    QByteArray output;
    return runTool(QStringLiteral("dbus-send"),
                   {QStringLiteral("--bus=") + address_, QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.DBus"),
                    QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                    QStringLiteral("string:") + name},
                   &output)
            && output.contains("boolean true");
}

} // namespace testing_support
