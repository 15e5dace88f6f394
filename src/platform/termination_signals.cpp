#include "platform/termination_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal pipe; a signal handler may only touch its write end. It lives as long as
// the process, and the handlers stay installed while any instance lives (two may
// overlap when one window replaces another).
int signalSocket[2] = {-1, -1};
int liveInstances = 0;

void onSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

// Signals that arrived while nobody listened are not requests to the new listener.
void drainSignals()
{
    char bytes[64];
    while (::recv(signalSocket[1], bytes, sizeof bytes, MSG_DONTWAIT) > 0) { }
}

} // namespace

int pendingTerminationDescriptor()
{
    return signalSocket[1];
}

TerminationSignals::TerminationSignals(std::function<void(int)> handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler))
{
    if (signalSocket[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalSocket[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    if (liveInstances++ == 0) {
        drainSignals();
        setHandler(onSignal);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (notifier_ && --liveInstances == 0)
        setHandler(SIG_DFL);
}

void TerminationSignals::readSignal()
{
    // Another instance may have taken the byte already: never wait for one.
    char byte = 0;
    if (::recv(signalSocket[1], &byte, 1, MSG_DONTWAIT) == 1 && handler_)
        handler_(byte);
}

} // namespace platform
