#include "platform/dde_server.h"

#include "platform/dde_busy_signs.h"
#include "platform/dde_folder.h"
#include "platform/dde_frame.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSet>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

using namespace std::chrono_literals;

QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// Answers no single frame could hold make up at most this much unsent output per
// conversation; a client that leaves more unread is dropped, so it cannot make the
// server grow without limit.
constexpr qint64 kMaxUnsentBytes = 4 * kDdeMaxFrameBytes;
// What a conversation's socket reads ahead of its frame reader: a client that sends
// more than it has answers for waits in its own socket, not in our memory.
constexpr qint64 kReadAheadBytes = qint64{64} * 1024;
// How long accepting pauses when no descriptor is left, unless a conversation ends first.
constexpr auto kAcceptPause = 200ms;

// Refuses a peer with a short answer straight on its descriptor, then closes it.
void refuse(int descriptor, const QString &reason)
{
    const QByteArray frame = *encodeDdeFrame(QStringLiteral("NACK ") + reason);
    ::send(descriptor, frame.constData(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(descriptor);
}

} // namespace

struct DdeServer::Conversation
{
    QLocalSocket *socket = nullptr; // child of the server; null once the conversation ended
    DdeFrameReader reader;
    bool initiated = false;
    QSet<QString> advised;
    QTimer idle;
    // Its EXECUTE waits or runs: nothing more of it is read until that is answered.
    bool waiting = false;
    // It hears the signs of life of the commands that run.
    bool signing = false;
};

DdeServer::DdeServer(QString application, QString topic, std::chrono::milliseconds idleTimeout,
                     QObject *parent)
    : QObject(parent), application_(std::move(application)), topic_(std::move(topic)),
      idleTimeout_(idleTimeout)
{
    acceptPause_.setSingleShot(true);
    acceptPause_.setInterval(kAcceptPause);
    connect(&acceptPause_, &QTimer::timeout, this, &DdeServer::resumeAccepting);
}

DdeServer::~DdeServer()
{
    stopListening();
    for (const ConversationPtr &conversation : std::vector(conversations_))
        end(conversation);
}

std::optional<uid_t> DdeServer::peerUidOf(int descriptor)
{
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

bool DdeServer::listen(QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (isListening())
        return true;
    QString folderError;
    const QString folder = ddeFolder(&folderError);
    if (folder.isEmpty())
        return fail(folderError);
    const QString path = ddeSocketPath(folder, application_, QCoreApplication::applicationPid());
    // Bound under a private name and renamed into place once listening, so a client
    // never meets a socket that refuses because its server is still starting.
    const QString staging = folder + QStringLiteral("/.") + application_
            + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid());
    const QByteArray stagingName = QFile::encodeName(staging);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(stagingName.size()) >= sizeof address.sun_path)
        return fail(QStringLiteral("socket path too long: %1").arg(staging));
    std::memcpy(address.sun_path, stagingName.constData(), stagingName.size());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return fail(systemError(QStringLiteral("socket")));
    ::unlink(stagingName.constData());
    const bool ready = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::chmod(stagingName.constData(), 0600) == 0 && ::listen(fd, SOMAXCONN) == 0
            && ::rename(stagingName.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ready) {
        const QString why = systemError(QStringLiteral("cannot listen on %1").arg(path));
        ::close(fd);
        ::unlink(stagingName.constData());
        return fail(why);
    }
    listenFd_ = fd;
    socketPath_ = path;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &DdeServer::acceptConnections);
    return true;
}

void DdeServer::stopListening()
{
    if (!isListening())
        return;
    acceptPause_.stop();
    notifier_.reset();
    ::unlink(QFile::encodeName(socketPath_).constData());
    ::close(listenFd_);
    listenFd_ = -1;
}

void DdeServer::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors (or another lasting failure): the queued connections
            // would wake the notifier again at once, for ever.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                pauseAccepting();
            return;
        }
        if (conversations_.size() >= static_cast<size_t>(kMaxConversations)) {
            ::close(fd);
            continue;
        }
        const std::optional<uid_t> peer = peerUid_(fd);
        if (!peer || *peer != geteuid()) {
            refuse(fd, QStringLiteral("access denied"));
            continue;
        }
        serve(fd);
    }
}

// Both run while no descriptor may be left. The undefined-behaviour sanitizer's type check
// then finds none for its own memory probe and would call the notifier invalid.
__attribute__((no_sanitize("vptr"))) void DdeServer::pauseAccepting()
{
    notifier_->setEnabled(false);
    acceptPause_.start();
}

__attribute__((no_sanitize("vptr"))) void DdeServer::resumeAccepting()
{
    acceptPause_.stop();
    if (notifier_)
        notifier_->setEnabled(true);
}

void DdeServer::serve(int descriptor)
{
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    socket->setReadBufferSize(kReadAheadBytes);
    const auto conversation = std::make_shared<Conversation>();
    conversation->socket = socket;
    conversations_.push_back(conversation);
    const std::weak_ptr<Conversation> weak = conversation;
    connect(socket, &QLocalSocket::readyRead, this, [this, weak] {
        if (const ConversationPtr c = weak.lock())
            read(c);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, weak] {
        if (const ConversationPtr c = weak.lock())
            end(c);
    });
    conversation->idle.setSingleShot(true);
    conversation->idle.setInterval(idleTimeout_);
    connect(&conversation->idle, &QTimer::timeout, this, [this, weak] {
        if (const ConversationPtr c = weak.lock(); c && !c->waiting)
            end(c);
    });
    conversation->idle.start();
}

void DdeServer::read(const ConversationPtr &conversation)
{
    Conversation &c = *conversation;
    if (!c.socket || c.waiting)
        return;
    c.idle.start();
    c.reader.append(c.socket->readAll());
    QString message;
    for (;;) {
        const auto status = c.reader.next(&message);
        if (status == DdeFrameReader::Status::NeedMore)
            return;
        if (status == DdeFrameReader::Status::Invalid) {
            // A broken stream cannot be resynchronised: drop this connection only.
            end(conversation);
            return;
        }
        const DdeMessage parts = splitDdeMessage(message);
        if (parts.verb == QLatin1String("EXECUTE") && c.initiated && execute_) {
            queueCommand(conversation, parts.argument);
            if (!c.socket || c.waiting)
                return;
            continue;
        }
        if (!send(c, answer(c, message))) {
            end(conversation);
            return;
        }
    }
}

void DdeServer::end(const ConversationPtr &conversation)
{
    const auto open = std::find(conversations_.begin(), conversations_.end(), conversation);
    if (open == conversations_.end())
        return;
    conversations_.erase(open);
    Conversation &c = *conversation;
    // No sign of life may reach the descriptor once it is closed (and maybe reused).
    stopSigns(c);
    c.idle.stop();
    c.reader = DdeFrameReader();
    c.advised.clear();
    QLocalSocket *socket = std::exchange(c.socket, nullptr);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (acceptPause_.isActive())
        resumeAccepting();
}

void DdeServer::queueCommand(const ConversationPtr &conversation, const QString &commands)
{
    Conversation &c = *conversation;
    // Until the commands run, the first of those waiting is the one about to run.
    const int room = kMaxWaitingCommands + (busySigns_ ? 0 : 1);
    if (waitingCommands() >= room) {
        if (!send(c, QStringLiteral("NACK busy: %1 commands wait already").arg(waiting_.size())))
            end(conversation);
        return;
    }
    c.waiting = true;
    c.idle.stop();
    Command command{conversation, commands};
    if (!urgent_.isEmpty() && commands == urgent_) {
        const auto later = std::find_if(waiting_.begin(), waiting_.end(),
                                        [this](const Command &w) { return w.commands != urgent_; });
        waiting_.insert(later, std::move(command));
    } else {
        waiting_.push_back(std::move(command));
    }
    // Signs of life may be written straight to the socket only while nothing of ours
    // waits in its buffer, or the frames would mix.
    if (busySigns_ && c.socket->bytesToWrite() == 0) {
        busySigns_->add(static_cast<int>(c.socket->socketDescriptor()));
        c.signing = true;
    }
    // Run from the event loop, not within the socket's signal: a command may let the
    // event loop run, and a conversation that ends meanwhile has its socket deleted.
    if (!busySigns_)
        QMetaObject::invokeMethod(this, &DdeServer::runCommands, Qt::QueuedConnection);
}

void DdeServer::runCommands()
{
    if (busySigns_ || waiting_.empty())
        return; // the commands running take the waiting ones up in their turn
    busySigns_ = std::make_unique<DdeBusySigns>(busyInterval_);
    for (const Command &command : waiting_) {
        const ConversationPtr c = command.from.lock();
        if (c && c->socket && c->socket->bytesToWrite() == 0) {
            busySigns_->add(static_cast<int>(c->socket->socketDescriptor()));
            c->signing = true;
        }
    }
    while (!waiting_.empty()) {
        const Command command = std::move(waiting_.front());
        waiting_.pop_front();
        const ConversationPtr conversation = command.from.lock();
        if (!conversation || !conversation->socket)
            continue;
        const DdeOutcome outcome = execute_(command.commands);
        Conversation &c = *conversation;
        if (!c.socket)
            continue; // the client left while its commands ran
        c.waiting = false;
        const bool whole = stopSigns(c);
        const QString reply = outcome.ok ? QStringLiteral("ACK")
                                         : QStringLiteral("NACK ")
                        + (outcome.reason.isEmpty() ? QStringLiteral("command failed")
                                                    : outcome.reason);
        if (!whole || !send(c, reply)) {
            end(conversation);
            continue;
        }
        // What the client sent after its EXECUTE, maybe another one, which then waits.
        read(conversation);
    }
    busySigns_.reset();
}

bool DdeServer::stopSigns(Conversation &conversation)
{
    if (!conversation.signing)
        return true;
    conversation.signing = false;
    return busySigns_->remove(static_cast<int>(conversation.socket->socketDescriptor()));
}

bool DdeServer::send(Conversation &conversation, const QString &message)
{
    auto frame = encodeDdeFrame(message);
    if (!frame)
        frame = encodeDdeFrame(
                QStringLiteral("NACK answer too long (%1 bytes)").arg(message.toUtf8().size()));
    QLocalSocket *socket = conversation.socket;
    socket->write(*frame);
    socket->flush();
    return socket->bytesToWrite() <= kMaxUnsentBytes;
}

QString DdeServer::answer(Conversation &conversation, const QString &message)
{
    const DdeMessage parts = splitDdeMessage(message);
    if (parts.verb == QLatin1String("INITIATE")) {
        const qsizetype bar = parts.argument.indexOf(QLatin1Char('|'));
        conversation.initiated = bar > 0
                && parts.argument.left(bar).compare(application_, Qt::CaseInsensitive) == 0
                && parts.argument.mid(bar + 1).compare(topic_, Qt::CaseInsensitive) == 0;
        return conversation.initiated ? QStringLiteral("ACK")
                                      : QStringLiteral("NACK unknown application or topic");
    }
    if (!conversation.initiated)
        return QStringLiteral("NACK no conversation");
    if (parts.verb == QLatin1String("EXECUTE"))
        return QStringLiteral("NACK commands are not served");
    const bool itemVerb = parts.verb == QLatin1String("ADVISE")
            || parts.verb == QLatin1String("UNADVISE") || parts.verb == QLatin1String("REQUEST");
    if (!itemVerb)
        return QStringLiteral("NACK unknown message %1").arg(parts.verb);
    const std::optional<QString> value = items_ ? items_(parts.argument) : std::nullopt;
    if (!value)
        return QStringLiteral("NACK unknown item %1").arg(parts.argument);
    if (parts.verb == QLatin1String("ADVISE")) {
        conversation.advised.insert(parts.argument);
        return QStringLiteral("ACK");
    }
    if (parts.verb == QLatin1String("UNADVISE")) {
        return conversation.advised.remove(parts.argument) ? QStringLiteral("ACK")
                                                           : QStringLiteral("NACK not advised");
    }
    return QStringLiteral("DATA %1\n%2").arg(parts.argument, *value);
}

} // namespace platform
