#pragma once

#include <QByteArray>
#include <QString>
#include <sys/un.h>

// For tests that speak to the DDE stand-in over its sockets by hand.
namespace testing_support {

// The message as one frame on the wire.
QByteArray frame(const QString &message);

// The address of a local socket at a path.
sockaddr_un addressOf(const QString &path);

} // namespace testing_support
