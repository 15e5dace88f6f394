#include "platform/dde_client.h"

#include "platform/dde_folder.h"
#include "platform/termination_signals.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

enum class Io { Ok, Timeout, Closed, GaveWay };

// Waits for events on fd until the deadline; a termination signal waiting to be
// handled ends the wait at once.
Io waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entries[2] = {{fd, events, 0}, {pendingTerminationDescriptor(), POLLIN, 0}};
        const qint64 left = std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX);
        const int ready = ::poll(entries, 2, static_cast<int>(left));
        if (ready > 0 && entries[1].revents != 0)
            return Io::GaveWay;
        if (ready > 0)
            return Io::Ok;
        if (ready == 0)
            return Io::Timeout;
        if (errno != EINTR)
            return Io::Closed;
    }
}

// Waits a moment, or less when the deadline or a termination signal comes first.
Io pause(std::chrono::milliseconds moment, const QDeadlineTimer &deadline)
{
    const Io waited = waitFor(-1, 0, std::min(QDeadlineTimer(moment), deadline));
    return waited == Io::GaveWay ? waited : Io::Ok;
}

Io writeAll(int fd, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const Io waited = waitFor(fd, POLLOUT, deadline); waited != Io::Ok)
                return waited;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return Io::Closed;
        }
    }
    return Io::Ok;
}

Io readMessage(int fd, DdeFrameReader &reader, QString *message, const QDeadlineTimer &deadline)
{
    for (;;) {
        const auto status = reader.next(message);
        if (status == DdeFrameReader::Status::Message)
            return Io::Ok;
        if (status == DdeFrameReader::Status::Invalid)
            return Io::Closed;
        if (const Io waited = waitFor(fd, POLLIN, deadline); waited != Io::Ok)
            return waited;
        char buffer[16384];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0)
            return Io::Closed;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return Io::Closed;
        if (n > 0)
            reader.append(QByteArray(buffer, n));
    }
}

// Removes a server socket left behind by an instance that is gone.
void removeStaleSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(native.constData());
}

bool processIsGone(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The application's server sockets in the folder, newest first: a server just
// started for a command is the one that gets it.
std::vector<std::pair<qint64, QString>> serverSockets(const QString &folder,
                                                      const QString &application)
{
    struct Socket
    {
        QDateTime created;
        qint64 pid;
        QString path;
    };
    std::vector<Socket> found;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const qint64 pid = ddeSocketPid(name, application);
        if (pid > 0) {
            const QString path = dir.filePath(name);
            found.push_back({QFileInfo(path).lastModified(), pid, path});
        }
    }
    std::sort(found.begin(), found.end(), [](const Socket &a, const Socket &b) {
        return a.created != b.created ? a.created > b.created : a.pid > b.pid;
    });
    std::vector<std::pair<qint64, QString>> sockets;
    sockets.reserve(found.size());
    for (const Socket &socket : found)
        sockets.emplace_back(socket.pid, socket.path);
    return sockets;
}

// How long a connect tries again while the server's queue of connections is full.
constexpr std::chrono::milliseconds kBusyServerWait{2000};

} // namespace

DdeClient::DdeClient(QObject *parent) : QObject(parent) { }

DdeClient::~DdeClient()
{
    closeLink();
}

void DdeClient::closeLink()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    reader_ = DdeFrameReader();
    server_.clear();
}

QDeadlineTimer DdeClient::callDeadline() const
{
    return std::min(QDeadlineTimer(timeout_), deadline_);
}

int DdeClient::setLinkMode(LinkMode mode)
{
    closeLink();
    reason_.clear();
    gaveWay_ = false;
    if (mode == LinkMode::None)
        return 0;
    const QDeadlineTimer deadline = callDeadline();
    const qsizetype bar = topic_.indexOf(QLatin1Char('|'));
    if (bar <= 0) {
        reason_ = QStringLiteral("topic \"%1\" names no application").arg(topic_);
        return kDdeNoServer;
    }
    QString folderError;
    const QString folder = ddeFolder(&folderError);
    if (folder.isEmpty()) {
        reason_ = folderError;
        return kDdeNoServer;
    }
    for (const auto &[pid, path] : serverSockets(folder, topic_.left(bar))) {
        if (processIsGone(pid)) {
            removeStaleSocket(path);
            continue;
        }
        if (connectAndInitiate(path, deadline) == 0)
            break;
        if (deadline.hasExpired() || gaveWay_)
            break;
    }
    if (fd_ < 0) {
        if (!gaveWay_)
            reason_ = QStringLiteral("no server answered for %1").arg(topic_);
        return kDdeNoServer;
    }
    return advise(deadline);
}

int DdeClient::setLinkServer(const QString &socketPath)
{
    closeLink();
    reason_.clear();
    gaveWay_ = false;
    const QDeadlineTimer deadline = callDeadline();
    if (connectAndInitiate(socketPath, deadline) != 0) {
        if (!gaveWay_)
            reason_ = QStringLiteral("no server answered at %1").arg(socketPath);
        return kDdeNoServer;
    }
    return advise(deadline);
}

int DdeClient::advise(const QDeadlineTimer &deadline)
{
    if (item_.isEmpty())
        return 0;
    const int advised = transact(QStringLiteral("ADVISE ") + item_, deadline);
    if (advised != 0)
        closeLink();
    return advised;
}

int DdeClient::connectAndInitiate(const QString &socketPath, const QDeadlineTimer &deadline)
{
    const QByteArray native = QFile::encodeName(socketPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(native.size()) >= sizeof address.sun_path)
        return kDdeNoServer;
    std::memcpy(address.sun_path, native.constData(), native.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return kDdeNoServer;
    // A server whose queue of connections is full is busy, not gone: try again for a
    // moment (within the deadline) before concluding that none answers.
    const QDeadlineTimer busyDeadline = std::min(QDeadlineTimer(kBusyServerWait), deadline);
    auto moment = std::chrono::milliseconds(5);
    while (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        const bool busy = error == EAGAIN && !busyDeadline.hasExpired();
        if (busy && pause(moment, busyDeadline) == Io::Ok) {
            moment = std::min(moment * 2, std::chrono::milliseconds(100));
            continue;
        }
        if (busy)
            markGaveWay();
        // A published socket that refuses has no server left behind it.
        if (error == ECONNREFUSED)
            removeStaleSocket(socketPath);
        ::close(fd);
        return kDdeNoServer;
    }
    fd_ = fd;
    const int initiated = transact(QStringLiteral("INITIATE ") + topic_, deadline);
    if (initiated != 0)
        closeLink();
    else
        server_ = socketPath;
    return initiated;
}

int DdeClient::linkExecute(const QString &command)
{
    reason_.clear();
    gaveWay_ = false;
    if (fd_ < 0) {
        reason_ = QStringLiteral("no link");
        return kDdeNoServer;
    }
    return transact(QStringLiteral("EXECUTE ") + command, callDeadline());
}

void DdeClient::markGaveWay()
{
    gaveWay_ = true;
    reason_ = QStringLiteral("a termination request came first");
}

int DdeClient::transact(const QString &message, const QDeadlineTimer &deadline)
{
    const auto frame = encodeDdeFrame(message);
    if (!frame) {
        reason_ = QStringLiteral("message too long");
        return kDdeRefused;
    }
    const auto broken = [this](Io io) {
        if (io == Io::GaveWay)
            markGaveWay();
        else
            reason_ = io == Io::Timeout ? QStringLiteral("no answer within the link timeout")
                                        : QStringLiteral("the server closed the link");
        closeLink();
        return kDdeTimeout;
    };
    if (const Io written = writeAll(fd_, *frame, deadline); written != Io::Ok)
        return broken(written);
    QDeadlineTimer wait = deadline;
    for (;;) {
        QString answer;
        if (const Io read = readMessage(fd_, reader_, &answer, wait); read != Io::Ok)
            return broken(read);
        // A server still at work on a long command: it is not hanging, wait on.
        if (answer == QLatin1String("DATA Busy\n")) {
            wait = QDeadlineTimer(timeout_);
            continue;
        }
        if (answer.startsWith(QLatin1String("DATA ")))
            continue; // an advised item's update, not the answer
        if (answer == QLatin1String("ACK"))
            return 0;
        reason_ = answer.startsWith(QLatin1String("NACK "))
                ? answer.mid(5)
                : QStringLiteral("unexpected answer: %1").arg(answer.left(200));
        return kDdeRefused;
    }
}

} // namespace platform
