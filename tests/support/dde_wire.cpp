#include "support/dde_wire.h"

#include "support/wait_for.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

QByteArray frame(const QString &message)
{
    return platform::encodeDdeFrame(message).value();
}

sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                std::min(static_cast<size_t>(native.size()), sizeof address.sun_path - 1));
    return address;
}

Peer::Peer(const QString &path)
    : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
{
    const sockaddr_un address = addressOf(path);
    connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

Peer::~Peer()
{
    ::close(fd);
}

void Peer::send(const QString &message)
{
    const QByteArray bytes = frame(message);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN)
            return;
        else
            QCoreApplication::processEvents();
    }
}

std::optional<QString> Peer::receive()
{
    QString message;
    std::optional<QString> result;
    waitFor([&] {
        if (reader.next(&message) == platform::DdeFrameReader::Status::Message) {
            result = message;
            return true;
        }
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            reader.append(QByteArray(buffer, n));
        return n == 0;
    });
    return result;
}

bool Peer::hungUp() const
{
    pollfd entry = {fd, POLLRDHUP, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP)) != 0;
}

} // namespace testing_support
