#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace testing_support {

// A notification server of the test's own: org.freedesktop.Notifications on the bus at an
// address (a PrivateSessionBus), on a connection of its own. It records every notice and
// answers as a desktop's server does; it works while the test runs the event loop.
class NotificationServer
{
public:
    struct Notice
    {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout = 0;
    };

    // capabilities: what GetCapabilities answers ("body-markup" makes bodies markup).
    explicit NotificationServer(QStringList capabilities = {QStringLiteral("body")});
    ~NotificationServer();
    NotificationServer(const NotificationServer &) = delete;
    NotificationServer &operator=(const NotificationServer &) = delete;

    // Connects to the bus and takes the service's name; false when either fails.
    bool start(const QString &address);
    const QList<Notice> &notices() const;

private:
    class Service;
    std::unique_ptr<Service> service_;
    QString connectionName_;
};

} // namespace testing_support
