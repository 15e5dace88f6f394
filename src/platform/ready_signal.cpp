#include "platform/ready_signal.h"

#include "platform/termination_signals.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ReadySignal::ReadySignal()
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    readFd_ = ends[0];
    writeFd_ = ends[1];
}

ReadySignal::~ReadySignal()
{
    closeWritingEnd();
    if (readFd_ >= 0)
        ::close(readFd_);
}

void ReadySignal::closeWritingEnd()
{
    if (writeFd_ >= 0)
        ::close(writeFd_);
    writeFd_ = -1;
}

ReadySignal::Wait ReadySignal::wait(const QDeadlineTimer &deadline)
{
    if (readFd_ < 0)
        return Wait::Silent;
    for (;;) {
        pollfd entries[2] = {{readFd_, POLLIN, 0}, {pendingTerminationDescriptor(), POLLIN, 0}};
        const qint64 left = std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX);
        const int ready = ::poll(entries, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Wait::Silent;
        if (ready == 0)
            return Wait::TimedOut;
        if (entries[1].revents != 0)
            return Wait::GaveWay;
        char byte = 0;
        const ssize_t got = ::read(readFd_, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1 ? Wait::Ready : Wait::Silent;
    }
}

void sayReady()
{
    const QByteArray text = qgetenv(kReadyVariable);
    if (text.isEmpty())
        return;
    qunsetenv(kReadyVariable);
    bool ok = false;
    const int fd = text.toInt(&ok);
    // Only a pipe: a stale variable must not make this write into some other file.
    struct stat info = {};
    if (!ok || fd < 0 || ::fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode))
        return;
    // A starter that stopped waiting has closed its end: that must not end this program.
    struct sigaction ignore = {};
    struct sigaction before = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    const char byte = 'R';
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) { }
    ::sigaction(SIGPIPE, &before, nullptr);
    ::close(fd);
}

} // namespace platform
