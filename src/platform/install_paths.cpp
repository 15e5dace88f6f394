#include "platform/install_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString findHelperProgram(const QString &programDir, const QString &name)
{
    const QDir dir(programDir);
    for (const QString &candidate :
         {dir.filePath(name), dir.filePath(QStringLiteral("../libexec/kaleidon/") + name)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    return {};
}

QString findDataFile(const QString &programDir, const QString &name)
{
    const QDir dir(programDir);
    for (const QString &candidate :
         {dir.filePath(name), dir.filePath(QStringLiteral("../share/kaleidon/") + name)}) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("kaleidon/") + name);
}

QString userFilesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kaleidon/files");
}

} // namespace platform
