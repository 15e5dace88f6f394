#pragma once

#include "platform/instance_command.h"

#include <QString>
#include <chrono>

namespace platform {

// One running program per user and folder. The instance that runs in a folder holds a
// lock on <DDE folder>/Kaleidon.<topic>.lock and serves the DDE application "Kaleidon"
// with the folder's topic (DdeServer, same socket folder and peer check as the viewer
// link); other starts and the command line talk to it there.
inline constexpr char kInstanceApplication[] = "Kaleidon";

// The DDE topic of the instance that runs in a folder: a digest of the folder's
// canonical path, so folders differing only in case or in length stay apart.
QString instanceTopic(const QString &folder);

// The lock that makes this process the folder's instance; held until destroyed. The
// descriptor is closed on exec, so started viewers never hold it.
class InstanceLock
{
public:
    enum class Claim {
        Acquired, // this process is the folder's instance now
        HeldElsewhere, // another process is
        Unavailable, // no lock could be made (error says why)
    };

    explicit InstanceLock(QString folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Claim tryAcquire(QString *error = nullptr);
    void release();

private:
    QString folder_;
    int fd_ = -1;
};

// Whether another process holds the folder's instance lock (it may still be starting).
bool instanceLockHeld(const QString &folder);

struct InstanceReply
{
    enum class Status { Done, Failed, NoInstance };
    Status status = Status::NoInstance;
    QString reason;
};

// Sends one command to the folder's instance and waits (up to timeout) until it has
// been carried out.
InstanceReply sendToInstance(const QString &folder, const QString &command,
                             std::chrono::milliseconds timeout);

} // namespace platform
