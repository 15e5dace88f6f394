#include "platform/dde_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString folderPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir(QString::fromLocal8Bit(runtime)).filePath(QStringLiteral("kaleidon-dde"));
    return QStringLiteral("/tmp/kaleidon-dde-%1").arg(geteuid());
}

QString refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return {};
}

} // namespace

QString ddeFolder(QString *error)
{
    QString path = folderPath();
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(error,
                      QStringLiteral("cannot create %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0)
        return refuse(error,
                      QStringLiteral("cannot examine %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISDIR(info.st_mode))
        return refuse(error, QStringLiteral("%1 is not a directory").arg(path));
    if (info.st_uid != geteuid())
        return refuse(error, QStringLiteral("%1 belongs to another user").arg(path));
    if ((info.st_mode & 077) != 0)
        return refuse(error, QStringLiteral("%1 is open to other users").arg(path));
    return path;
}

QString ddeSocketPath(const QString &folder, const QString &application, qint64 pid)
{
    return QDir(folder).filePath(QStringLiteral("%1.%2").arg(application).arg(pid));
}

qint64 ddeSocketPid(const QString &fileName, const QString &application)
{
    const QString prefix = application + QLatin1Char('.');
    if (!fileName.startsWith(prefix))
        return -1;
    const QString digits = fileName.mid(prefix.size());
    if (digits.isEmpty() || digits.size() > 10)
        return -1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    const qint64 pid = digits.toLongLong();
    return pid > 0 ? pid : -1;
}

} // namespace platform
