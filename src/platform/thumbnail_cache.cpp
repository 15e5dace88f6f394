#include "platform/thumbnail_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>
#include <cstdio>

namespace platform {

namespace {

constexpr QFileDevice::Permissions kOwnerFolder
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

const QString kUriKey = QStringLiteral("Thumb::URI");
const QString kMTimeKey = QStringLiteral("Thumb::MTime");
const QString kSizeKey = QStringLiteral("Thumb::Size");

std::optional<QString> textOf(const QImage &image, const QString &key)
{
    if (!image.textKeys().contains(key))
        return std::nullopt;
    return image.text(key);
}

// The thumbnail at file when it is a valid one of the subject, else a null image.
QImage validThumbnail(const QString &file, const ThumbnailSubject &subject)
{
    QImageReader reader(file, "png");
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const ThumbnailKeys keys{textOf(image, kUriKey), textOf(image, kMTimeKey),
                             textOf(image, kSizeKey)};
    return thumbnailIsValid(keys, subject) ? image : QImage();
}

QImage fitted(const QImage &image)
{
    const int side = kNormalThumbnail.pixels;
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The folder and the ones above it that are missing, each made for the owner alone.
bool makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !makeFolder(parent))
        return false;
    return QDir().mkdir(folder, kOwnerFolder) || QFileInfo(folder).isDir();
}

// Writes the image as a PNG under name in folder: a temporary file (mode 0600) beside
// it, renamed over it once complete, so no reader meets half a thumbnail.
bool writeWhole(const QImage &image, const QString &folder, const QString &name)
{
    if (!makeFolder(folder))
        return false;
    const QString target = folder + u'/' + name;
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(image) || !file.flush())
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target).constData())
        != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

void tellSubject(QImage &image, const ThumbnailSubject &subject)
{
    image.setText(kUriKey, subject.uri);
    image.setText(kMTimeKey, QString::number(subject.mtime));
    image.setText(kSizeKey, QString::number(subject.size));
    image.setText(QStringLiteral("Software"), QStringLiteral("Kaleidon"));
}

// Decodes the picture at no more than the normal size; null when it cannot.
QImage decodeSmall(const QString &path, QSize *original)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const int side = kNormalThumbnail.pixels;
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage image = reader.read();
    *original = size;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        original->transpose();
    return image.isNull() ? image : fitted(image);
}

} // namespace

Thumbnail loadOrMakeThumbnail(const QString &path, const ThumbnailFolders &folders)
{
    const QFileInfo info(path);
    // No thumbnails of thumbnails.
    if (!info.isFile() || info.absoluteFilePath().startsWith(folders.root + u'/'))
        return {};
    const ThumbnailSubject subject{thumbnailUri(path), info.lastModified().toSecsSinceEpoch(),
                                   info.size()};
    const QString name = thumbnailFileName(subject.uri);
    for (const QString &folder : {folders.normal, folders.large}) {
        const QImage found = validThumbnail(folder + u'/' + name, subject);
        if (!found.isNull())
            return {fitted(found), ThumbnailSource::Cache};
    }
    if (!validThumbnail(folders.fail + u'/' + name, subject).isNull())
        return {};

    QSize original;
    QImage image = decodeSmall(path, &original);
    if (image.isNull()) {
        QImage mark(1, 1, QImage::Format_ARGB32);
        mark.fill(Qt::transparent);
        tellSubject(mark, subject);
        writeWhole(mark, folders.fail, name);
        return {};
    }
    tellSubject(image, subject);
    if (original.isValid()) {
        image.setText(QStringLiteral("Thumb::Image::Width"), QString::number(original.width()));
        image.setText(QStringLiteral("Thumb::Image::Height"), QString::number(original.height()));
    }
    // A cache that cannot be written still leaves the preview.
    writeWhole(image, folders.normal, name);
    return {image, ThumbnailSource::Made};
}

} // namespace platform
