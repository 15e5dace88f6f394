#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The desktop's shared thumbnail cache, $XDG_CACHE_HOME/thumbnails (file managers read
// and write it too): its folders and names, and when a thumbnail found there is the
// thumbnail of a file. Plain functions, no file is touched.

// The thumbnail sizes: a folder name and the longer side in pixels.
struct ThumbnailSize
{
    const char *folder;
    int pixels;
};
inline constexpr ThumbnailSize kNormalThumbnail{"normal", 128};
inline constexpr ThumbnailSize kLargeThumbnail{"large", 256};

// The folders of the cache below a cache home.
struct ThumbnailFolders
{
    QString root; // <cache home>/thumbnails
    QString normal; // root/normal
    QString large; // root/large
    QString fail; // root/fail/kaleidon: the files this program could not make one of
};
ThumbnailFolders thumbnailFolders(const QString &cacheHome);

// The cache home: $XDG_CACHE_HOME when it is an absolute path, else ~/.cache.
QString thumbnailCacheHome();

// The file's URI as the cache names it: "file://" and the absolute path, "." and ".."
// resolved, links kept, its bytes percent-encoded (upper-case hex) except letters,
// digits and - _ . ! ~ * ' ( ) / : @ & = + $ , as the desktop's file managers write it.
// An empty path gives an empty URI.
QString thumbnailUri(const QString &path);

// The thumbnail's file name: the MD5 of the URI in lower-case hex, then ".png".
QString thumbnailFileName(const QString &uri);

// What a thumbnail says of its file, from its PNG text (an absent key is nullopt).
struct ThumbnailKeys
{
    std::optional<QString> uri; // Thumb::URI
    std::optional<QString> mtime; // Thumb::MTime, seconds since 1970
    std::optional<QString> size; // Thumb::Size, bytes
};

// The file as it is now.
struct ThumbnailSubject
{
    QString uri;
    qint64 mtime = 0; // seconds since 1970
    qint64 size = 0; // bytes
};

// A thumbnail belongs to the file when its URI and modification time are the file's
// (both must be there); a size, when it gives one, must be the file's too.
bool thumbnailIsValid(const ThumbnailKeys &keys, const ThumbnailSubject &subject);

} // namespace platform
