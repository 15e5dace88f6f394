#include "list/recent_lists.h"

#include "core/form1_controls.h"

#include <QAction>
#include <QFileInfo>

namespace list {

void AddRecentList(core::Form1Controls &c, const QString &path)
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
        if (caption == path)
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

} // namespace list
