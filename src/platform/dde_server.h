#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

namespace platform {

// What a server answers to an EXECUTE: ACK, or NACK with a reason.
struct DdeOutcome
{
    bool ok = true;
    QString reason;

    static DdeOutcome success() { return {}; }
    static DdeOutcome failure(const QString &why) { return {false, why}; }
};

// A DDE server over a local socket: one application and one topic, listening on
// <folder>/<application>.<pid>. Runs on the event loop of its thread; the socket
// file is removed when it stops.
class DdeServer : public QObject
{
public:
    using ExecuteHandler = std::function<DdeOutcome(const QString &commands)>;
    // The value of an item, or nothing for an item the server does not know.
    using ItemProvider = std::function<std::optional<QString>(const QString &item)>;
    // The user id of the peer on a connected socket (SO_PEERCRED); a test seam.
    using PeerUidSource = std::function<std::optional<uid_t>(int descriptor)>;

    DdeServer(QString application, QString topic, QObject *parent = nullptr);
    ~DdeServer() override;

    // The handler must not run the event loop: while it works, another thread writes the
    // client's "DATA Busy" frames to the socket.
    void setExecuteHandler(ExecuteHandler handler) { execute_ = std::move(handler); }
    void setItemProvider(ItemProvider provider) { items_ = std::move(provider); }
    void setPeerUidSource(PeerUidSource source) { peerUid_ = std::move(source); }
    // How often a client hears "DATA Busy" while its EXECUTE runs, so that a long
    // command is not taken for a server that hangs.
    void setBusyInterval(std::chrono::milliseconds interval) { busyInterval_ = interval; }

    // Starts listening; false with error (when given) when the folder or socket fails.
    bool listen(QString *error = nullptr);
    // Removes the socket so no new conversation reaches this server; open ones go on.
    void stopListening();
    bool isListening() const { return listenFd_ >= 0; }
    QString socketPath() const { return socketPath_; }

    static std::optional<uid_t> peerUidOf(int descriptor);

private:
    struct Conversation;

    void acceptConnections();
    void serve(QLocalSocket *socket);
    // The answer to one message; busy (when the client may be told so) gets the signs
    // of life of a long EXECUTE and says whether they left the stream whole.
    QString answer(Conversation &conversation, const QString &message, int busyDescriptor,
                   bool *streamWhole);

    QString application_;
    QString topic_;
    QString socketPath_;
    int listenFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    ExecuteHandler execute_;
    ItemProvider items_;
    PeerUidSource peerUid_ = &DdeServer::peerUidOf;
    std::chrono::milliseconds busyInterval_{5000};
};

} // namespace platform
