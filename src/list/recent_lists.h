#pragma once

#include <QString>
#include <array>

class QAction;

namespace list {

// The recent-list entries of the file menu and the tray menu.
struct RecentListMenus
{
    std::array<QAction *, 10> ListFileArray{}; // the file menu's slots
    QAction *DeleteListFileArray = nullptr; // "  これらのメニューを消す" (file menu)
    QAction *mnuCommandHighfun = nullptr; // the separator after the file menu's slots
    std::array<QAction *, 10> mnuListFileArray{}; // the tray menu's slots
    QAction *mnuDeleteListFileArray = nullptr; // "  これらのメニューを消す" (tray menu)
};

// The ten recent-list slots live in the menus themselves: ListFileArray(0..9) in the
// file menu and mnuListFileArray(0..9) in the tray menu carry the same caption, the
// path of a list file or "" for a free slot. A list in the program's folder AppDir
// may be kept by its bare file name (the settings file stores it so).

// The file a caption opens: a bare name lies in appDir, anything else is itself.
QString recentListPath(const QString &caption, const QString &appDir);

// Whether a caption names the list file path: the same text, or the same file once
// bare names are taken in appDir. A free slot ("") names nothing.
bool namesListFile(const QString &caption, const QString &path, const QString &appDir);

// Puts a list file into the first free slot (the tenth is replaced when all are
// taken); a file listed already keeps its place. New files thus fill the slots in
// the order of first use. Ignores "" and files that do not exist; sets no check mark.
void AddRecentList(const RecentListMenus &menus, const QString &path, const QString &appDir);

// "  これらのメニューを消す": empties and hides every slot of both menus, both of these
// entries and the separator after the file menu's slots.
void DeleteListFileArray_Click(const RecentListMenus &menus);

} // namespace list
