#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

namespace platform {

class DdeBusySigns;

// How long a conversation may send nothing before the server drops it. One whose
// EXECUTE waits or runs is not idle: it waits for its answer.
inline constexpr std::chrono::milliseconds kDdeIdleTimeout{30000};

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
//
// It is bounded against clients that flood it: at most kMaxConversations at once (one
// more connection is closed at once), at most one frame and a read's worth buffered per
// conversation, conversations idle for the idle timeout dropped, and while no
// descriptor is left for a new connection it stops accepting for a moment instead of
// trying again and again.
//
// EXECUTEs run one at a time in the order they came: one that comes while another
// runs (its handler lets the event loop run) waits its turn, up to kMaxWaitingCommands
// of them; one more is answered "busy". A waiting client hears "DATA Busy" as the
// running one does, and each is answered when its own commands have run.
class DdeServer : public QObject
{
public:
    static constexpr int kMaxConversations = 32;
    static constexpr int kMaxWaitingCommands = 16;

    using ExecuteHandler = std::function<DdeOutcome(const QString &commands)>;
    // The value of an item, or nothing for an item the server does not know.
    using ItemProvider = std::function<std::optional<QString>(const QString &item)>;
    // The user id of the peer on a connected socket (SO_PEERCRED); a test seam.
    using PeerUidSource = std::function<std::optional<uid_t>(int descriptor)>;

    DdeServer(QString application, QString topic,
              std::chrono::milliseconds idleTimeout = kDdeIdleTimeout, QObject *parent = nullptr);
    ~DdeServer() override;

    // The handler may let the event loop run; EXECUTEs that come meanwhile wait their turn.
    void setExecuteHandler(ExecuteHandler handler) { execute_ = std::move(handler); }
    void setItemProvider(ItemProvider provider) { items_ = std::move(provider); }
    void setPeerUidSource(PeerUidSource source) { peerUid_ = std::move(source); }
    // How often a client hears "DATA Busy" while its EXECUTE runs, so that a long
    // command is not taken for a server that hangs.
    void setBusyInterval(std::chrono::milliseconds interval) { busyInterval_ = interval; }
    // An EXECUTE of exactly these commands goes before the waiting ones (the program's
    // quit goes before the changes asked for ahead of it).
    void setUrgentCommands(const QString &commands) { urgent_ = commands; }

    // Starts listening; false with error (when given) when the folder or socket fails.
    bool listen(QString *error = nullptr);
    // Removes the socket so no new conversation reaches this server; open ones go on.
    void stopListening();
    bool isListening() const { return listenFd_ >= 0; }
    QString socketPath() const { return socketPath_; }
    // The conversations open now, and the EXECUTEs waiting for their turn.
    int conversationCount() const { return static_cast<int>(conversations_.size()); }
    int waitingCommands() const { return static_cast<int>(waiting_.size()); }

    static std::optional<uid_t> peerUidOf(int descriptor);

private:
    struct Conversation;
    using ConversationPtr = std::shared_ptr<Conversation>;
    struct Command
    {
        std::weak_ptr<Conversation> from;
        QString commands;
    };

    void acceptConnections();
    // No descriptor is left for a new connection: stop accepting until one is freed.
    void pauseAccepting();
    void resumeAccepting();
    void serve(int descriptor);
    // Reads and answers a conversation's messages until one of them has to wait.
    void read(const ConversationPtr &conversation);
    // Closes a conversation and gives back what it held.
    void end(const ConversationPtr &conversation);
    void queueCommand(const ConversationPtr &conversation, const QString &commands);
    // Runs the waiting EXECUTEs in turn, unless one runs already.
    void runCommands();
    // Ends the signs of life to a conversation; whether they left its stream whole.
    bool stopSigns(Conversation &conversation);
    // Sends an answer; false when the client has left too much unread.
    bool send(Conversation &conversation, const QString &message);
    // The answer to a message other than EXECUTE.
    QString answer(Conversation &conversation, const QString &message);

    QString application_;
    QString topic_;
    std::chrono::milliseconds idleTimeout_;
    QString socketPath_;
    int listenFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer acceptPause_;
    ExecuteHandler execute_;
    ItemProvider items_;
    PeerUidSource peerUid_ = &DdeServer::peerUidOf;
    std::chrono::milliseconds busyInterval_{5000};
    QString urgent_;
    std::vector<ConversationPtr> conversations_;
    std::deque<Command> waiting_;
    // While EXECUTEs run: the signs of life to the clients waiting for their answer.
    std::unique_ptr<DdeBusySigns> busySigns_;
};

} // namespace platform
