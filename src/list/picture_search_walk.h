#pragma once

#include "list/file_name_pattern.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace list {

// What a search below a folder found.
struct PictureSearchResult
{
    // Full paths of the matching files in the order the scope asks for (by default the
    // order the list receives them: folders in ascending order of their paths by
    // character code), each folder's files in the file box's order. Only the first ones
    // that fit the room given.
    QStringList paths;
    // Matching files found, those without room included.
    qsizetype found = 0;
    // Matching files left out because a list entry cannot hold their path: it has a line
    // break, or bytes that are no text in the system's encoding.
    qsizetype unholdable = 0;
    // Folders searched, the start folder included.
    qsizetype folders = 0;
    // Folders left out because they could not be opened or entered: no permission, gone
    // in the meantime, or a path too long to open (beyond PATH_MAX).
    qsizetype unopened = 0;
    // The search was ended before every folder had been searched.
    bool stopped = false;
};

// How far a search goes and whom it tells.
struct SearchScope
{
    // False: the start folder alone.
    bool subfolders = true;
    // Told the path of each folder as it is searched.
    std::function<void(const QString &)> onFolder;
    // Asked before each folder; true ends the search with what was found so far.
    std::function<bool()> stop;
    // How the folders' files follow each other: by the folders' paths, or as the walk
    // searched them, depth-first (a folder's own files, then each sub-folder in ascending
    // order, all below it before the next).
    enum class Order { ByPath, DepthFirst };
    Order order = Order::ByPath;
};

// Searches the folder start and its sub-folders at any depth for the files whose names
// match the pattern, as the file box lists them: regular files and links to them, not
// hidden (a name beginning with "."). Hidden folders are not searched; a folder that
// cannot be opened (unreadable, or its path too long) adds nothing, is counted, and the
// search goes on. Symbolic links to folders are
// followed after every folder reached without one, and only to a folder not searched
// yet, so a folder reached both ways is listed under its own path and a loop ends.
// onFolder is told the path of each folder as it is searched.
PictureSearchResult searchPictures(const QString &start, const FileNamePattern &pattern,
                                   qsizetype room,
                                   const std::function<void(const QString &)> &onFolder = {});

// The same walk keeping the files whose names accepts takes, within the scope given.
PictureSearchResult searchFiles(const QString &start,
                                const std::function<bool(const QString &name)> &accepts,
                                qsizetype room, const SearchScope &scope);

// The status line's words for the folders a search could not open, in the style of its
// other counts; empty when there were none.
QString unopenedFoldersText(qsizetype unopened);

// The status line's words for the pictures left out because a list entry cannot hold
// their path; empty when there were none.
QString unholdableFilesText(qsizetype unholdable);

} // namespace list
