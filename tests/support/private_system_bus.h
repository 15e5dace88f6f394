#pragma once

#include "support/desktop_sessions.h"

#include <QByteArray>
#include <QString>

namespace testing_support {

// A system bus of the test's own whose policy allows everything, for the real desktop
// shells, which ask the login manager and other system services there (GNOME Shell
// dies at start without one). $DBUS_SYSTEM_BUS_ADDRESS names it while this lives.
class PrivateSystemBus
{
public:
    PrivateSystemBus() = default;
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // Its configuration and socket go in folder (a short path: the socket's name has a
    // limit). False when the bus did not come up.
    bool start(const QString &folder);
    QString address() const { return address_; }

private:
    ChildProcess daemon_;
    QString address_;
    QByteArray oldAddress_;
    bool hadAddress_ = false;
};

} // namespace testing_support
