#include "platform/dde_busy_signs.h"

#include "platform/dde_frame.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace platform {

namespace {

// Sends a frame whole, waiting a moment at most for a client that does not read; false
// when only part of it went out.
bool sendWhole(int descriptor, const QByteArray &frame)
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

} // namespace

DdeBusySigns::DdeBusySigns(std::chrono::milliseconds interval)
    : thread_([this, interval] { run(interval); })
{ }

DdeBusySigns::~DdeBusySigns()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DdeBusySigns::add(int descriptor)
{
    const std::lock_guard lock(mutex_);
    clients_.emplace(descriptor, true);
}

bool DdeBusySigns::remove(int descriptor)
{
    const std::lock_guard lock(mutex_);
    const auto client = clients_.find(descriptor);
    if (client == clients_.end())
        return true;
    const bool whole = client->second;
    clients_.erase(client);
    return whole;
}

void DdeBusySigns::run(std::chrono::milliseconds interval)
{
    const QByteArray frame = *encodeDdeFrame(QStringLiteral("DATA Busy\n"));
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, interval, [this] { return stop_; })) {
        // Written under the lock, so no client is removed (and its descriptor closed)
        // while a frame to it is under way.
        for (auto &[descriptor, whole] : clients_) {
            if (whole)
                whole = sendWhole(descriptor, frame);
        }
    }
}

} // namespace platform
