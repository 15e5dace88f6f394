#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

// A chain of folders below a folder whose full path grows past PATH_MAX: each made and
// entered through the one above it (mkdirat, openat), as no call takes the whole path.
// Every folder holds one empty file. Removed again the same way, as QDir cannot.
class DeepFolderChain
{
public:
    // Folders named by repeating letter (the first 'a', then 'b', …) to length, each with
    // a file called fileName, until the path passes PATH_MAX by one more folder.
    DeepFolderChain(const QString &under, int length, const QString &fileName);
    ~DeepFolderChain();
    DeepFolderChain(const DeepFolderChain &) = delete;
    DeepFolderChain &operator=(const DeepFolderChain &) = delete;

    // The full paths of the folders, shallowest first.
    QStringList folders() const { return folders_; }
    // The folders whose full path can be opened, and the first that cannot.
    QStringList openable() const;
    QString firstTooLong() const;
    bool made() const { return made_; }

private:
    QString under_;
    QStringList names_;
    QStringList folders_;
    QString fileName_;
    bool made_ = false;
};

} // namespace testing_support
