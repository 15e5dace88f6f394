#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tools {

// What one search below a folder collected for the wizard.
struct CollectedFiles
{
    // Bare names and full paths of the files collected, in collection order: the
    // folder's own files first, then each sub-folder in ascending order, depth-first
    // (all below one sub-folder before the next).
    QStringList names;
    QStringList paths;
    qsizetype folders = 0;
    // Folders that could not be opened: unreadable, or a path too long to open.
    qsizetype unopened = 0;
    // Ended by the user before every folder was searched.
    bool stopped = false;
};

// Searches root (and with subfolders every folder below it, by the recursive search's
// rules: no hidden folders, each folder once however links lead to it, unreadable
// folders skipped and counted) for files whose names equal one of wanted apart from letter case.
// Only those are kept, so a search over a whole disk holds no more than its matches.
// onFolder is told each folder; stop is asked before each one.
CollectedFiles collectNamedFiles(const QString &root, bool subfolders, const QStringList &wanted,
                                 const std::function<void(const QString &)> &onFolder,
                                 const std::function<bool()> &stop);

} // namespace tools
