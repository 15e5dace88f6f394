#pragma once

#include "platform/dde_frame.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/un.h>

// For tests that speak to the DDE stand-in over its sockets by hand.
namespace testing_support {

// The message as one frame on the wire.
QByteArray frame(const QString &message);

// The address of a local socket at a path.
sockaddr_un addressOf(const QString &path);

// A non-blocking socket connected (or queued) at a path; closed when this goes.
struct Peer
{
    int fd;
    bool connected = false;

    explicit Peer(const QString &path);
    ~Peer();
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // Sends the message whole, running the event loop while the socket is full.
    void send(const QString &message);
    // The next message while the event loop runs; nothing when the server hung up.
    std::optional<QString> receive();
    // Whether the server has closed its end (what it sent may still be unread).
    bool hungUp() const;

    platform::DdeFrameReader reader;
};

} // namespace testing_support
