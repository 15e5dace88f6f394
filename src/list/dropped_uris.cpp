#include "list/dropped_uris.h"

#include "list/file_name_pattern.h"
#include "list/list_entry.h"
#include "platform/picture_extensions.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <sys/stat.h>

namespace list {

DroppedKind droppedKindOnDisk(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return DroppedKind::Missing;
    if (S_ISDIR(st.st_mode))
        return DroppedKind::Folder;
    if (S_ISREG(st.st_mode))
        return DroppedKind::File;
    return DroppedKind::Other;
}

DroppedItems splitDroppedUris(const QByteArray &uriList, const QString &hostName,
                              const std::function<DroppedKind(const QString &)> &kindOf)
{
    const FileNamePattern pictures(platform::picturePattern());
    DroppedItems items;
    for (const QByteArray &raw : uriList.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        const QString host = url.host();
        const bool local = url.isValid() && url.scheme() == QLatin1String("file") && !url.hasQuery()
                && !url.hasFragment()
                && (host.isEmpty()
                    || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                    || host.compare(hostName, Qt::CaseInsensitive) == 0);
        const QByteArray native
                = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!local || !native.startsWith('/')) {
            ++items.skipped;
            continue;
        }
        const QString decoded = QFile::decodeName(native);
        const QString path = QDir::cleanPath(decoded);
        // Bytes that are no text here cannot come back from a list entry.
        const bool text = QFile::encodeName(decoded) == native;
        const DroppedKind kind = text ? kindOf(path) : DroppedKind::File;
        if (kind == DroppedKind::Folder) {
            items.folders.append(path);
            continue;
        }
        const QString name = path.mid(path.lastIndexOf(u'/') + 1);
        if (kind != DroppedKind::File || !pictures.matches(name)) {
            ++items.skipped;
            continue;
        }
        if (!text || !fileNameFitsOnListLine(name) || !fitsOnListLine(path)) {
            ++items.unholdable;
            continue;
        }
        items.files.append(path);
    }
    return items;
}

QString droppedSkippedText(qsizetype skipped)
{
    if (skipped <= 0)
        return {};
    return QStringLiteral("%1 個の項目はﾛｰｶﾙの画像ではないので追加しませんでした。").arg(skipped);
}

} // namespace list
