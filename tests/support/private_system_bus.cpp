#include "support/private_system_bus.h"

#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

namespace {

// %1: the socket's path.
constexpr char kConfig[]
        = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateSystemBus::~PrivateSystemBus()
{
    if (!address_.isEmpty()) {
        if (hadAddress_)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", oldAddress_);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    daemon_.stop();
}

bool PrivateSystemBus::start(const QString &folder)
{
    const QDir dir(folder);
    const QString config = dir.filePath(QStringLiteral("system-bus.conf"));
    const QString socket = dir.filePath(QStringLiteral("system_bus_socket"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QString::fromLatin1(kConfig).arg(socket).toUtf8()) < 0)
        return false;
    file.close();
    if (!daemon_.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork")}))
        return false;
    QProcess &p = daemon_.process();
    if (!waitFor([&] { return QFileInfo::exists(socket) || p.state() == QProcess::NotRunning; })
        || p.state() == QProcess::NotRunning)
        return false;
    hadAddress_ = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    oldAddress_ = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    address_ = QStringLiteral("unix:path=") + socket;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
    return true;
}

} // namespace testing_support
