#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace list {

// What a dropped path names on the disk.
enum class DroppedKind {
    Missing, // nothing, or it cannot be looked at
    File, // a regular file (a link to one too)
    Folder, // a folder (a link to one too)
    Other, // a device, a pipe, a socket
};

// The kind on the disk, links followed.
DroppedKind droppedKindOnDisk(const QString &path);

// A drop on the list, sorted out.
struct DroppedItems
{
    // Local pictures (a name in the picture pattern of the file box), in drop order.
    QStringList files;
    // Local folders, in drop order: searched as the search command searches.
    QStringList folders;
    // Items left out because they are not local pictures: other schemes or hosts, files
    // of other kinds, what is gone, lines that are no URI.
    qsizetype skipped = 0;
    // Local pictures left out because a list entry cannot hold their path (a line
    // break, bytes that are no text in the system's encoding, a name ending in a blank).
    qsizetype unholdable = 0;
};

// Sorts out a text/uri-list: one URI a line (CR LF or LF), "#" lines are comments. A
// file: URI is local when its host is empty, "localhost" or hostName; its path is made
// absolute and clean ("." and ".." resolved); kindOf tells what it names.
DroppedItems splitDroppedUris(const QByteArray &uriList, const QString &hostName,
                              const std::function<DroppedKind(const QString &)> &kindOf);

// The status line's words for the items left out: empty when there were none.
QString droppedSkippedText(qsizetype skipped);

} // namespace list
