#include "tools/missing_file_collect.h"

#include "core/module1.h"
#include "list/picture_search_walk.h"

#include <QSet>
#include <limits>

namespace tools {

CollectedFiles collectNamedFiles(const QString &root, bool subfolders, const QStringList &wanted,
                                 const std::function<void(const QString &)> &onFolder,
                                 const std::function<bool()> &stop)
{
    // Folded as QString::compare folds for Qt::CaseInsensitive.
    QSet<QString> folded;
    for (const QString &name : wanted)
        folded.insert(name.toCaseFolded());
    const auto accepts = [&folded](const QString &name) {
        return folded.contains(name.toCaseFolded());
    };
    const list::SearchScope scope{subfolders, onFolder, stop, list::SearchScope::Order::DepthFirst};
    list::PictureSearchResult result
            = list::searchFiles(root, accepts, std::numeric_limits<qsizetype>::max(), scope);
    CollectedFiles files;
    files.folders = result.folders;
    files.unopened = result.unopened;
    files.stopped = result.stopped;
    files.names.reserve(result.paths.size());
    for (const QString &path : result.paths)
        files.names.append(core::FilePart(path));
    files.paths = std::move(result.paths);
    return files;
}

} // namespace tools
