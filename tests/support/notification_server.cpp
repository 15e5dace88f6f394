#include "support/notification_server.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace testing_support {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QVariantMap hintsOf(const QVariant &argument)
{
    QVariantMap hints;
    if (argument.canConvert<QDBusArgument>())
        argument.value<QDBusArgument>() >> hints;
    else
        hints = argument.toMap();
    return hints;
}

} // namespace

class NotificationServer::Service : public QDBusVirtualObject
{
public:
    explicit Service(QStringList capabilities) : capabilities_(std::move(capabilities)) { }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        if (member == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities_)));
        } else if (member == QLatin1String("GetServerInformation")) {
            connection.send(message.createReply(
                    QVariantList{QStringLiteral("test"), QStringLiteral("kaleidon tests"),
                                 QStringLiteral("1"), QStringLiteral("1.2")}));
        } else if (member == QLatin1String("Notify") && message.arguments().size() == 8) {
            const QVariantList a = message.arguments();
            notices.append({a[0].toString(), a[2].toString(), a[3].toString(), a[4].toString(),
                            hintsOf(a[6]), a[7].toInt()});
            connection.send(message.createReply(QVariant::fromValue(uint(notices.size()))));
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        }
        return true;
    }

    QList<Notice> notices;

private:
    QStringList capabilities_;
};

NotificationServer::NotificationServer(QStringList capabilities)
    : service_(std::make_unique<Service>(std::move(capabilities)))
{ }

NotificationServer::~NotificationServer()
{
    if (!connectionName_.isEmpty()) {
        QDBusConnection bus(connectionName_);
        bus.unregisterObject(kPath);
        bus.unregisterService(kService);
        QDBusConnection::disconnectFromBus(connectionName_);
    }
}

bool NotificationServer::start(const QString &address)
{
    connectionName_ = QStringLiteral("kaleidon-test-notifications");
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
    return bus.isConnected() && bus.registerVirtualObject(kPath, service_.get())
            && bus.registerService(kService);
}

const QList<NotificationServer::Notice> &NotificationServer::notices() const
{
    return service_->notices;
}

} // namespace testing_support
