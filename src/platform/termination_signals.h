#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so a
// termination request ends the program as its own quit command does.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void(int signal)> handler, QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void readSignal();

    std::function<void(int)> handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Readable while a termination signal waits to be handled on the event loop; -1
// before any listener exists. A blocking wait watches it so that it gives way.
int pendingTerminationDescriptor();

} // namespace platform
