#include "platform/desktop/files.h"

#include "platform/desktop/output.h"
#include "platform/windows_directory.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace platform {

namespace {

const QRegularExpression &pictureName()
{
    static const QRegularExpression name(QStringLiteral("^wallpaper-\\d+-\\d+\\.png$"));
    return name;
}

} // namespace

QString DesktopFiles::write(const QImage &picture)
{
    const QDir folder(windowsDirectory());
    if (stamp_.isEmpty()) {
        // A stamp no earlier picture has, also when two changes fall in one millisecond.
        qint64 stamp = QDateTime::currentMSecsSinceEpoch();
        while (!folder.entryList({QStringLiteral("wallpaper-%1-*").arg(stamp)}, QDir::Files)
                        .isEmpty())
            ++stamp;
        stamp_ = QString::number(stamp);
    }
    QString path = folder.filePath(
            QStringLiteral("wallpaper-%1-%2.png").arg(stamp_).arg(written_.size()));
    if (!writeDesktopPicture(picture, path))
        return {};
    written_.append(path);
    return path;
}

bool isDesktopPictureFile(const QString &pathOrUri)
{
    const QUrl url(pathOrUri);
    const QString path = url.isLocalFile() ? url.toLocalFile() : pathOrUri;
    const QFileInfo info(path);
    return pictureName().match(info.fileName()).hasMatch()
            && QDir(info.absolutePath()) == QDir(windowsDirectory());
}

void removeDesktopPictures(const QStringList &keep)
{
    QDir folder(windowsDirectory());
    for (const QString &name : folder.entryList({QStringLiteral("wallpaper-*.png")}, QDir::Files)) {
        if (!pictureName().match(name).hasMatch())
            continue;
        bool kept = false;
        for (const QString &text : keep)
            kept = kept || text.contains(name);
        if (!kept)
            folder.remove(name);
    }
}

} // namespace platform
