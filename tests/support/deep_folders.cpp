#include "support/deep_folders.h"

#include <QFile>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace {

bool openableByPath(const QString &path)
{
    return QFile::encodeName(path).size() < PATH_MAX;
}

} // namespace

DeepFolderChain::DeepFolderChain(const QString &under, int length, const QString &fileName)
    : under_(under), fileName_(fileName)
{
    int fd = ::open(QFile::encodeName(under).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray file = QFile::encodeName(fileName);
    QString path = under;
    // One folder past the first that cannot be opened by its path.
    int past = 0;
    for (char letter = 'a'; past < 2 && letter <= 'z'; ++letter) {
        const QString name(length, QLatin1Char(letter));
        const QByteArray native = QFile::encodeName(name);
        if (::mkdirat(fd, native.constData(), 0755) != 0)
            break;
        const int next = ::openat(fd, native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        if (fd < 0)
            break;
        names_ << name;
        path += QLatin1Char('/') + name;
        folders_ << path;
        const int f = ::openat(fd, file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (f >= 0)
            ::close(f);
        if (!openableByPath(path))
            ++past;
    }
    if (fd >= 0)
        ::close(fd);
    made_ = past == 2;
}

DeepFolderChain::~DeepFolderChain()
{
    // Down the chain by descriptors, then each folder emptied and removed from below.
    std::vector<int> fds;
    int fd = ::open(QFile::encodeName(under_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QByteArray file = QFile::encodeName(fileName_);
    for (const QString &name : names_) {
        if (fd < 0)
            break;
        fds.push_back(fd);
        fd = ::openat(fd, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd >= 0) {
        ::unlinkat(fd, file.constData(), 0);
        ::close(fd);
    }
    for (auto i = static_cast<qsizetype>(fds.size()) - 1; i >= 0; --i) {
        const int parent = fds[static_cast<size_t>(i)];
        ::unlinkat(parent, QFile::encodeName(names_[i]).constData(), AT_REMOVEDIR);
        if (i > 0)
            ::unlinkat(parent, file.constData(), 0);
        ::close(parent);
    }
}

QStringList DeepFolderChain::openable() const
{
    QStringList result;
    for (const QString &folder : folders_)
        if (openableByPath(folder))
            result << folder;
    return result;
}

QString DeepFolderChain::firstTooLong() const
{
    for (const QString &folder : folders_)
        if (!openableByPath(folder))
            return folder;
    return {};
}

} // namespace testing_support
