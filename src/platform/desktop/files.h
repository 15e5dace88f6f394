#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace platform {

// The pictures handed to desktops that cache by file name: each change writes new
// names in the Windows directory ("wallpaper-<stamp>-<n>.png"), so the desktop always
// reloads, and the old ones are removed, so the folder never grows.
class DesktopFiles
{
public:
    // Writes the picture under a new name; empty when it cannot be written.
    QString write(const QImage &picture);
    // Every name written through this object.
    const QStringList &written() const { return written_; }

private:
    QString stamp_;
    QStringList written_;
};

// True when the path (or file: URI) names one of these pictures.
bool isDesktopPictureFile(const QString &pathOrUri);

// Removes every such picture except those named in keep (paths, URIs or any text
// that holds their file names).
void removeDesktopPictures(const QStringList &keep);

} // namespace platform
