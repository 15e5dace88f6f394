#include "support/hostile_files.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testing_support {

QString makeHostileFile(HostileFile kind, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case HostileFile::NamedPipe:
        return ::mkfifo(native.constData(), 0644) == 0 ? path : QString();
    case HostileFile::DevZero:
        return QStringLiteral("/dev/zero");
    case HostileFile::LinkToDevice: {
        // A zero device of the test's own beside it: a program that wrote through the
        // link would replace that one, not the system's.
        const QByteArray device = native + ".zero";
        if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
            return {};
        return QFile::link(QFile::decodeName(device), path) ? path : QString();
    }
    case HostileFile::SparseGiB: {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return {};
        const bool sized = ::ftruncate(fd, qint64{1} << 30) == 0;
        ::close(fd);
        return sized ? path : QString();
    }
    case HostileFile::Folder:
        return QDir().mkpath(path) ? path : QString();
    }
    return {};
}

QString hostileReason(HostileFile kind)
{
    switch (kind) {
    case HostileFile::NamedPipe:
        return QStringLiteral("名前付きパイプなので");
    case HostileFile::DevZero:
    case HostileFile::LinkToDevice:
        return QStringLiteral("デバイスなので");
    case HostileFile::SparseGiB:
        return QStringLiteral("大きすぎるため");
    case HostileFile::Folder:
        return QStringLiteral("フォルダなので");
    }
    return {};
}

const char *hostileName(HostileFile kind)
{
    switch (kind) {
    case HostileFile::NamedPipe:
        return "NamedPipe";
    case HostileFile::DevZero:
        return "DevZero";
    case HostileFile::LinkToDevice:
        return "LinkToDevice";
    case HostileFile::SparseGiB:
        return "SparseGiB";
    case HostileFile::Folder:
        return "Folder";
    }
    return "";
}

bool zeroDeviceIntact()
{
    struct stat st
    {
    };
    return ::lstat("/dev/zero", &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 5);
}

qint64 peakResidentBytes(qint64 pid)
{
    const QString status = pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid)
                                   : QStringLiteral("/proc/self/status");
    QFile file(status);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

} // namespace testing_support
