#pragma once

#include "platform/thumbnail_names.h"

#include <QImage>
#include <QString>

namespace platform {

// Where a picture's thumbnail came from.
enum class ThumbnailSource {
    Cache, // a valid thumbnail of the shared cache
    Made, // decoded now, and written to the cache when it could be
    None, // no thumbnail: no such file, or it cannot be decoded (remembered in the fail folder)
};

struct Thumbnail
{
    QImage image; // at most the normal size on its longer side; null with None
    ThumbnailSource source = ThumbnailSource::None;
};

// The picture's thumbnail of the normal size, from the shared cache when a valid one is
// there (normal, or large made smaller), else decoded at a reduced size and written to
// the cache: a PNG named by the file's URI that tells its URI, modification time and
// size, written whole (a temporary file renamed into place) with mode 0600, in folders
// made with mode 0700. A picture that cannot be decoded gets an entry in the fail
// folder, so it is not tried again until it changes. Reads and writes files: for a
// worker thread, never the window's.
Thumbnail loadOrMakeThumbnail(const QString &path, const ThumbnailFolders &folders);

} // namespace platform
