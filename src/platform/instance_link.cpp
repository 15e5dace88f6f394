#include "platform/instance_link.h"

#include "platform/dde_client.h"
#include "platform/dde_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString instanceTopic(const QString &folder)
{
    const QByteArray digest = QCryptographicHash::hash(canonicalFolder(folder).toUtf8(),
                                                       QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(16).toHex());
}

InstanceLock::InstanceLock(QString folder) : folder_(std::move(folder)) { }

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

InstanceLock::Claim InstanceLock::tryAcquire(QString *error)
{
    if (fd_ >= 0)
        return Claim::Acquired;
    const auto unavailable = [error](const QString &why) {
        if (error)
            *error = why;
        return Claim::Unavailable;
    };
    QString folderError;
    const QString dde = ddeFolder(&folderError);
    if (dde.isEmpty())
        return unavailable(folderError);
    const QString path
            = QStringLiteral("%1/%2.%3.lock")
                      .arg(dde, QLatin1String(kInstanceApplication), instanceTopic(folder_));
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return unavailable(QStringLiteral("cannot open %1: %2")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return Claim::HeldElsewhere;
        return unavailable(QStringLiteral("cannot lock %1: %2")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(why))));
    }
    fd_ = fd;
    return Claim::Acquired;
}

bool instanceLockHeld(const QString &folder)
{
    InstanceLock probe(folder);
    return probe.tryAcquire() == InstanceLock::Claim::HeldElsewhere;
}

InstanceReply sendToInstance(const QString &folder, const QString &command,
                             std::chrono::milliseconds timeout)
{
    DdeClient link;
    link.setLinkTimeout(timeout);
    link.setLinkTopic(QLatin1String(kInstanceApplication) + QLatin1Char('|')
                      + instanceTopic(folder));
    if (link.setLinkMode(LinkMode::Automatic) != 0)
        return {InstanceReply::Status::NoInstance, link.errorReason()};
    if (link.linkExecute(command) != 0)
        return {InstanceReply::Status::Failed, link.errorReason()};
    return {InstanceReply::Status::Done, {}};
}

} // namespace platform
