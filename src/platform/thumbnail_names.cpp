#include "platform/thumbnail_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// The bytes a path keeps unencoded in a file URI, beside letters and digits.
bool keptInPath(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("-_.!~*'()/:@&=+$,").contains(c);
}

} // namespace

ThumbnailFolders thumbnailFolders(const QString &cacheHome)
{
    const QString root = QDir(cacheHome).filePath(QStringLiteral("thumbnails"));
    return {root, root + u'/' + QLatin1String(kNormalThumbnail.folder),
            root + u'/' + QLatin1String(kLargeThumbnail.folder),
            root + QStringLiteral("/fail/kaleidon")};
}

QString thumbnailCacheHome()
{
    QString home = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return home;
    return QDir::homePath() + QStringLiteral("/.cache");
}

QString thumbnailUri(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QByteArray bytes = QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    uri.reserve(uri.size() + bytes.size() * 3);
    for (const char c : bytes) {
        if (keptInPath(c)) {
            uri.append(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        uri.append('%');
        uri.append(kHex[byte >> 4]);
        uri.append(kHex[byte & 0xF]);
    }
    return QString::fromLatin1(uri);
}

QString thumbnailFileName(const QString &uri)
{
    return QString::fromLatin1(
                   QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex())
            + QStringLiteral(".png");
}

bool thumbnailIsValid(const ThumbnailKeys &keys, const ThumbnailSubject &subject)
{
    if (!keys.uri || !keys.mtime || *keys.uri != subject.uri)
        return false;
    bool ok = false;
    const qint64 mtime = keys.mtime->trimmed().toLongLong(&ok);
    if (!ok || mtime != subject.mtime)
        return false;
    if (!keys.size)
        return true;
    const qint64 size = keys.size->trimmed().toLongLong(&ok);
    return ok && size == subject.size;
}

} // namespace platform
