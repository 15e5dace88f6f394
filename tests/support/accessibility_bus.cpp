#include "support/accessibility_bus.h"

#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <algorithm>

namespace testing_support {

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

QList<AccessibleObject> objectList(const QDBusMessage &reply)
{
    QList<AccessibleObject> objects;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return objects;
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        objects.append({service, path.path()});
    }
    argument.endArray();
    return objects;
}

} // namespace

bool AccessibilityBus::start()
{
    const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return false;
    bus_ = QDBusConnection::connectToBus(address.arguments().constFirst().toString(),
                                         QStringLiteral("kaleidon-test-screen-reader"));
    if (!bus_->isConnected())
        return false;
    bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                  QStringLiteral("PropertyChange"), this, SLOT(propertyChanged(QDBusMessage)));
    // Blocking, without the event loop: Qt's bridge, which waits for the bus to appear,
    // reads the registered events when it starts, so it finds this one.
    QDBusMessage listen
            = QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                             kRegistry, QStringLiteral("RegisterEvent"));
    listen << QStringLiteral("Object:PropertyChange");
    return bus_->call(listen).type() == QDBusMessage::ReplyMessage;
}

std::optional<AccessibleObject> AccessibilityBus::application()
{
    const auto pid = static_cast<uint>(QCoreApplication::applicationPid());
    std::optional<AccessibleObject> found;
    waitFor([&] {
        for (const AccessibleObject &app : children({kRegistry, kRootPath})) {
            QDBusMessage owner = QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"),
                    QStringLiteral("GetConnectionUnixProcessID"));
            owner << app.service;
            const QDBusMessage reply = call(owner);
            if (reply.type() == QDBusMessage::ReplyMessage
                && reply.arguments().value(0).toUInt() == pid)
                found = app;
        }
        return found.has_value();
    });
    return found;
}

QList<AccessibleObject> AccessibilityBus::children(const AccessibleObject &object)
{
    QList<AccessibleObject> objects = objectList(call(QDBusMessage::createMethodCall(
            object.service, object.path, kAccessible, QStringLiteral("GetChildren"))));
    // A child without an application of its own belongs to its parent's.
    for (AccessibleObject &child : objects)
        if (child.service.isEmpty())
            child.service = object.service;
    return objects;
}

QList<AccessibleObject> AccessibilityBus::findByName(const AccessibleObject &root,
                                                     const QString &name)
{
    QList<AccessibleObject> found;
    QList<AccessibleObject> pending = children(root);
    while (!pending.isEmpty()) {
        const AccessibleObject object = pending.takeFirst();
        if (this->name(object) == name)
            found.append(object);
        pending.append(children(object));
    }
    return found;
}

QString AccessibilityBus::name(const AccessibleObject &object)
{
    return property(object, QStringLiteral("Name"));
}

QString AccessibilityBus::description(const AccessibleObject &object)
{
    return property(object, QStringLiteral("Description"));
}

QString AccessibilityBus::roleName(const AccessibleObject &object)
{
    const QDBusMessage reply = call(QDBusMessage::createMethodCall(
            object.service, object.path, kAccessible, QStringLiteral("GetRoleName")));
    return reply.arguments().value(0).toString();
}

bool AccessibilityBus::waitForChange(const AccessibleObject &object, const QString &property)
{
    return waitFor([&] {
        return std::any_of(changes_.cbegin(), changes_.cend(), [&](const Change &change) {
            return change.object == object && change.property == property;
        });
    });
}

void AccessibilityBus::propertyChanged(const QDBusMessage &message)
{
    changes_.append({{message.service(), message.path()}, message.arguments().value(0).toString()});
}

QDBusMessage AccessibilityBus::call(const QDBusMessage &message)
{
    QDBusPendingCall pending = bus_->asyncCall(message);
    waitFor([&] { return pending.isFinished(); });
    return pending.reply();
}

QString AccessibilityBus::property(const AccessibleObject &object, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
            object.service, object.path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
    get << kAccessible << name;
    const QDBusMessage reply = call(get);
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

} // namespace testing_support
