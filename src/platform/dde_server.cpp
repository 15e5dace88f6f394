#include "platform/dde_server.h"

#include "platform/dde_folder.h"
#include "platform/dde_frame.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSet>
#include <QSocketNotifier>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// Answers no single frame could hold make up at most this much unsent output per
// conversation; a client that leaves more unread is dropped, so it cannot make the
// server grow without limit.
constexpr qint64 kMaxUnsentBytes = 4 * kDdeMaxFrameBytes;

// Sends an answer; one too long for a frame becomes a NACK saying so. False when the
// client has left too much unread and was dropped.
bool send(QLocalSocket *socket, const QString &message)
{
    auto frame = encodeDdeFrame(message);
    if (!frame)
        frame = encodeDdeFrame(
                QStringLiteral("NACK answer too long (%1 bytes)").arg(message.toUtf8().size()));
    socket->write(*frame);
    socket->flush();
    if (socket->bytesToWrite() <= kMaxUnsentBytes)
        return true;
    socket->abort();
    return false;
}

// While alive, writes "DATA Busy" to a client every interval from a thread of its own
// (the server's thread is busy running the command). A frame is always written whole;
// one the client does not take within a moment leaves the stream broken.
class SignsOfLife
{
public:
    SignsOfLife(int descriptor, std::chrono::milliseconds interval)
    {
        if (descriptor >= 0)
            thread_ = std::thread([this, descriptor, interval] { run(descriptor, interval); });
    }
    ~SignsOfLife() { stop(); }
    SignsOfLife(const SignsOfLife &) = delete;
    SignsOfLife &operator=(const SignsOfLife &) = delete;

    // Ends the signs (waiting for a frame under way) and tells whether the stream is whole.
    bool streamWhole()
    {
        stop();
        return whole_;
    }

private:
    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void run(int descriptor, std::chrono::milliseconds interval)
    {
        const QByteArray frame = *encodeDdeFrame(QStringLiteral("DATA Busy\n"));
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, interval, [this] { return stop_; })) {
            lock.unlock();
            const bool sent = sendWhole(descriptor, frame);
            lock.lock();
            if (!sent) {
                whole_ = false;
                return;
            }
        }
    }

    static bool sendWhole(int descriptor, const QByteArray &frame)
    {
        qsizetype done = 0;
        for (int waits = 0; done < frame.size() && waits < 20;) {
            const ssize_t n = ::send(descriptor, frame.constData() + done, frame.size() - done,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                done += n;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                pollfd entry = {descriptor, POLLOUT, 0};
                ::poll(&entry, 1, 50);
                ++waits;
            } else if (n < 0 && errno != EINTR) {
                // The client is gone: nothing is mixed, the answer will fail on its own.
                return done == 0;
            }
        }
        return done == frame.size() || done == 0;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool whole_ = true;
    std::thread thread_;
};

} // namespace

struct DdeServer::Conversation
{
    DdeFrameReader reader;
    bool initiated = false;
    QSet<QString> advised;
};

DdeServer::DdeServer(QString application, QString topic, QObject *parent)
    : QObject(parent), application_(std::move(application)), topic_(std::move(topic))
{ }

DdeServer::~DdeServer()
{
    stopListening();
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
    notifier_.reset();
    ::unlink(QFile::encodeName(socketPath_).constData());
    ::close(listenFd_);
    listenFd_ = -1;
}

void DdeServer::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        auto *socket = new QLocalSocket(this); // owned by the server until it closes
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const std::optional<uid_t> peer = peerUid_(fd);
        if (!peer || *peer != geteuid()) {
            send(socket, QStringLiteral("NACK access denied"));
            socket->disconnectFromServer();
            continue;
        }
        serve(socket);
    }
}

void DdeServer::serve(QLocalSocket *socket)
{
    auto conversation = std::make_shared<Conversation>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, conversation] {
        conversation->reader.append(socket->readAll());
        QString message;
        for (;;) {
            const auto status = conversation->reader.next(&message);
            if (status == DdeFrameReader::Status::NeedMore)
                return;
            if (status == DdeFrameReader::Status::Invalid) {
                // A broken stream cannot be resynchronised: drop this connection only.
                socket->abort();
                return;
            }
            // Signs of life may be written straight to the socket only while nothing of
            // ours waits in its buffer, or the frames would mix.
            const int busy = socket->bytesToWrite() == 0
                    ? static_cast<int>(socket->socketDescriptor())
                    : -1;
            bool whole = true;
            const QString reply = answer(*conversation, message, busy, &whole);
            if (!whole) {
                socket->abort();
                return;
            }
            if (!send(socket, reply))
                return;
        }
    });
}

QString DdeServer::answer(Conversation &conversation, const QString &message, int busyDescriptor,
                          bool *streamWhole)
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
    if (parts.verb == QLatin1String("EXECUTE")) {
        if (!execute_)
            return QStringLiteral("NACK commands are not served");
        DdeOutcome outcome;
        {
            SignsOfLife signs(busyDescriptor, busyInterval_);
            outcome = execute_(parts.argument);
            *streamWhole = signs.streamWhole();
        }
        if (outcome.ok)
            return QStringLiteral("ACK");
        return QStringLiteral("NACK ")
                + (outcome.reason.isEmpty() ? QStringLiteral("command failed") : outcome.reason);
    }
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
