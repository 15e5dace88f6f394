#include "list/recent_lists.h"

#include "core/module1.h"

#include <QAction>
#include <QFileInfo>

namespace list {

QString recentListPath(const QString &caption, const QString &appDir)
{
    if (caption.isEmpty() || !core::DirPart(caption).isEmpty())
        return caption;
    return appDir + caption;
}

bool namesListFile(const QString &caption, const QString &path, const QString &appDir)
{
    if (caption.isEmpty() || path.isEmpty())
        return false;
    return caption == path || recentListPath(caption, appDir) == recentListPath(path, appDir);
}

void AddRecentList(const RecentListMenus &c, const QString &path, const QString &appDir)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    size_t slot = c.ListFileArray.size() - 1;
    for (size_t i = 0; i < c.ListFileArray.size(); ++i) {
        const QString caption = c.ListFileArray[i]->text();
        if (caption.isEmpty()) {
            slot = i;
            break;
        }
        if (namesListFile(caption, path, appDir))
            return;
    }
    for (QAction *entry : {c.ListFileArray[slot], c.mnuListFileArray[slot]}) {
        entry->setText(path);
        entry->setVisible(true);
    }
    c.DeleteListFileArray->setVisible(true);
    c.mnuCommandHighfun->setVisible(true);
    c.mnuDeleteListFileArray->setVisible(true);
}

void DeleteListFileArray_Click(const RecentListMenus &c)
{
    for (size_t i = 0; i < c.ListFileArray.size(); ++i) {
        for (QAction *entry : {c.ListFileArray[i], c.mnuListFileArray[i]}) {
            entry->setText(QString());
            entry->setChecked(false);
            entry->setVisible(false);
        }
    }
    c.DeleteListFileArray->setVisible(false);
    c.mnuDeleteListFileArray->setVisible(false);
    c.mnuCommandHighfun->setVisible(false);
}

} // namespace list
