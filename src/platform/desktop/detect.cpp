#include "platform/desktop/detect.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcessEnvironment>
#include <X11/Xlib.h>
#include <optional>

namespace platform {

namespace {

constexpr int kBusTimeoutMs = 3000;

std::optional<DesktopKind> kindOfDesktopName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    for (const DesktopBackendInfo &backend : desktopBackends())
        if (QString::fromLatin1(backend.desktopNames)
                    .split(u':', Qt::SkipEmptyParts)
                    .contains(lower))
            return backend.kind;
    return std::nullopt;
}

std::optional<DesktopKind> kindOfCurrentDesktop(const QString &currentDesktop)
{
    for (const QString &name : currentDesktop.split(QLatin1Char(':')))
        if (const auto kind = kindOfDesktopName(name))
            return kind;
    return std::nullopt;
}

std::optional<DesktopKind> kindOnBus(const QStringList &busNames)
{
    for (const DesktopBackendInfo &backend : desktopBackends())
        if (backend.busName && busNames.contains(QLatin1String(backend.busName)))
            return backend.kind;
    return std::nullopt;
}

// The names on the bus; a private connection, so a bus that changed since the last
// call (a new session) is the one asked.
QStringList namesOnSessionBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return {};
    const QString name = QStringLiteral("kaleidon-desktop-detect");
    QStringList names;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected()) {
            const QDBusMessage call = QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
            const QDBusReply<QStringList> reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
            if (reply.isValid())
                names = reply.value();
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return names;
}

bool xDisplayAnswers()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace

std::vector<DesktopKind> detectDesktops(const DesktopEnvironment &environment)
{
    std::vector<DesktopKind> kinds;
    std::optional<DesktopKind> desktop = kindOfCurrentDesktop(environment.currentDesktop);
    if (!desktop)
        desktop = kindOnBus(environment.busNames);
    if (!desktop && environment.swaySocket)
        desktop = DesktopKind::Sway;
    if (!desktop && environment.wayland)
        desktop = DesktopKind::Swaybg;
    if (desktop)
        kinds.push_back(*desktop);
    // On a Wayland session the X root (of Xwayland) is shown nowhere.
    if (environment.xDisplay && !environment.wayland)
        kinds.push_back(DesktopKind::X11);
    kinds.push_back(DesktopKind::File);
    return kinds;
}

DesktopEnvironment currentDesktopEnvironment()
{
    DesktopEnvironment environment;
    environment.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    environment.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    environment.swaySocket = !qEnvironmentVariableIsEmpty("SWAYSOCK");
    // The bus decides only when the environment names no desktop a backend knows.
    if (!kindOfCurrentDesktop(environment.currentDesktop))
        environment.busNames = namesOnSessionBus();
    environment.xDisplay = xDisplayAnswers();
    return environment;
}

} // namespace platform
