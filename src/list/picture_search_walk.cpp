#include "list/picture_search_walk.h"

#include "core/module1.h"
#include "list/list_entry.h"
#include "list/list_sort_order.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace list {

namespace {

struct Folder
{
    QByteArray native;
    QString path;
    // False when the path cannot stand in a list entry.
    bool holdable = true;
};

// A folder's files kept: in the order of searched, then of the folder's path.
struct KeptFolder
{
    qsizetype searched = 0; // 0 when the paths alone decide
    QString path;
};

struct InKeptOrder
{
    bool operator()(const KeptFolder &a, const KeptFolder &b) const
    {
        if (a.searched != b.searched)
            return a.searched < b.searched;
        return lessByCharacterCode(a.path, b.path);
    }
};

// The entry's type, following a link when follow is set; DT_UNKNOWN when it cannot be read.
unsigned char typeOf(int folder, const char *name, bool follow)
{
    struct stat st
    {
    };
    if (fstatat(folder, name, &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(st.st_mode))
        return DT_DIR;
    if (S_ISREG(st.st_mode))
        return DT_REG;
    if (S_ISLNK(st.st_mode))
        return DT_LNK;
    return DT_UNKNOWN;
}

class Walk
{
public:
    Walk(const std::function<bool(const QString &)> &accepts, qsizetype room,
         const SearchScope &scope)
        : accepts_(accepts), room_(std::max<qsizetype>(room, 0)), scope_(scope)
    { }

    PictureSearchResult run(const QString &start)
    {
        walkFrom({QFile::encodeName(start), start, fitsOnListLine(start)});
        // Links last, so a folder reached both ways has been searched under its own path.
        for (size_t i = 0; i < links_.size() && !result_.stopped; ++i) {
            const Folder link = links_[i];
            walkFrom(link);
        }
        for (const auto &[folder, names] : kept_) {
            const QString prefix = core::WithSlash(folder.path);
            for (const QString &name : names) {
                if (result_.paths.size() == room_)
                    break;
                result_.paths.append(prefix + name);
            }
        }
        return std::move(result_);
    }

private:
    void walkFrom(const Folder &root)
    {
        std::vector<Folder> stack{root};
        while (!stack.empty()) {
            if (scope_.stop && scope_.stop()) {
                result_.stopped = true;
                return;
            }
            const Folder folder = std::move(stack.back());
            stack.pop_back();
            search(folder, stack);
        }
    }

    void search(const Folder &folder, std::vector<Folder> &stack)
    {
        // A path longer than PATH_MAX fails here too (ENAMETOOLONG): its files could not
        // be opened by that path either.
        const int fd = open(folder.native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            ++result_.unopened;
            return;
        }
        const std::unique_ptr<DIR, int (*)(DIR *)> dir(fdopendir(fd), closedir);
        if (!dir) {
            close(fd);
            ++result_.unopened;
            return;
        }
        struct stat st
        {
        };
        if (fstat(fd, &st) != 0 || !visited_.insert({st.st_dev, st.st_ino}).second)
            return;
        // A folder that can be listed but not entered has no file that could be opened.
        if (faccessat(fd, ".", X_OK, AT_EACCESS) != 0) {
            ++result_.unopened;
            return;
        }
        ++result_.folders;
        if (scope_.onFolder)
            scope_.onFolder(folder.path);

        const QString prefix = core::WithSlash(folder.path);
        const QByteArray nativePrefix
                = folder.native.endsWith('/') ? folder.native : folder.native + '/';
        QStringList names;
        std::vector<Folder> subfolders;
        while (const dirent *entry = readdir(dir.get())) {
            const char *name = entry->d_name;
            // ".", ".." and hidden entries.
            if (name[0] == '.')
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN)
                type = typeOf(fd, name, false);
            const bool link = type == DT_LNK;
            if (link)
                type = typeOf(fd, name, true);
            if (type != DT_DIR && type != DT_REG)
                continue;
            const QString decoded = QFile::decodeName(name);
            if (type == DT_DIR) {
                if (!scope_.subfolders)
                    continue;
                Folder sub{nativePrefix + name, prefix + decoded,
                           folder.holdable && holdable(name, decoded)};
                (link ? links_ : subfolders).push_back(std::move(sub));
            } else if (accepts_(decoded)) {
                if (folder.holdable && holdable(name, decoded) && fileNameFitsOnListLine(decoded))
                    names.append(decoded);
                else
                    ++result_.unholdable;
            }
        }
        // Popped from the back: sub-folders are searched in ascending order.
        std::sort(subfolders.begin(), subfolders.end(), [](const Folder &a, const Folder &b) {
            return lessByCharacterCode(b.path, a.path);
        });
        std::move(subfolders.begin(), subfolders.end(), std::back_inserter(stack));
        keep(folder.path, std::move(names));
    }

    static bool holdable(const char *native, const QString &decoded)
    {
        return fitsOnListLine(decoded) && QFile::encodeName(decoded) == native;
    }

    // Keeps a folder's files while they may be among the first that fit; a list can
    // take only so many, and a search from "/" finds far more.
    void keep(const QString &folder, QStringList names)
    {
        if (names.isEmpty())
            return;
        sortInFileBoxOrder(names);
        result_.found += names.size();
        keptCount_ += names.size();
        const qsizetype searched
                = scope_.order == SearchScope::Order::DepthFirst ? result_.folders : 0;
        kept_.emplace(KeptFolder{searched, folder}, std::move(names));
        while (!kept_.empty()) {
            const auto last = std::prev(kept_.end());
            if (keptCount_ - last->second.size() < room_)
                break;
            keptCount_ -= last->second.size();
            kept_.erase(last);
        }
    }

    const std::function<bool(const QString &)> &accepts_;
    const qsizetype room_;
    const SearchScope &scope_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<Folder> links_;
    std::map<KeptFolder, QStringList, InKeptOrder> kept_;
    qsizetype keptCount_ = 0;
    PictureSearchResult result_;
};

} // namespace

PictureSearchResult searchPictures(const QString &start, const FileNamePattern &pattern,
                                   qsizetype room,
                                   const std::function<void(const QString &)> &onFolder)
{
    const SearchScope scope{true, onFolder, {}};
    return searchFiles(
            start, [&pattern](const QString &name) { return pattern.matches(name); }, room, scope);
}

QString unopenedFoldersText(qsizetype unopened)
{
    if (unopened <= 0)
        return {};
    return QStringLiteral("読めないﾌｫﾙﾀﾞやﾊﾟｽが長すぎるﾌｫﾙﾀﾞなど、開けない %1 "
                          "個のﾌｫﾙﾀﾞは検索しませんでした。")
            .arg(unopened);
}

QString unholdableFilesText(qsizetype unholdable)
{
    if (unholdable <= 0)
        return {};
    return QStringLiteral("改行を含む名前など、ﾘｽﾄに書けない %1 個のﾌｧｲﾙは追加しませんでした。")
            .arg(unholdable);
}

PictureSearchResult searchFiles(const QString &start,
                                const std::function<bool(const QString &name)> &accepts,
                                qsizetype room, const SearchScope &scope)
{
    return Walk(accepts, room, scope).run(start);
}

} // namespace list
