#include "platform/windows_directory.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString windowsDirectory()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString path = QDir(data).filePath(QStringLiteral("kaleidon/windows"));
    QDir().mkpath(path);
    return path;
}

} // namespace platform
