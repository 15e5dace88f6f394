#include "list/list_drop.h"

#include "core/main_state.h"
#include "list/dropped_uris.h"
#include "list/list_editing.h"
#include "list/list_full_text.h"
#include "list/picture_search.h"
#include "list/picture_search_walk.h"
#include "platform/dialogs.h"
#include "shell/label_text.h"

#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMimeData>
#include <QSysInfo>

namespace list {

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

// The files stay where they are: a copy where the source offers one, else a link.
Qt::DropAction readingAction(Qt::DropActions offered)
{
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    if (offered & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

ListDrop::ListDrop(Parts parts) : p_(parts) { }

void ListDrop::attach()
{
    QListView *list = p_.controls.List1;
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    list->viewport()->installEventFilter(this);
}

bool ListDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    const Qt::DropAction action = readingAction(drop->possibleActions());
    if (p_.state.Busy || action == Qt::IgnoreAction || !drop->mimeData()->hasFormat(kUriList)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    // After the drop has been answered: the file manager does not wait on the search or
    // on a message box.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
                this,
                [this, uriList = drop->mimeData()->data(kUriList)] { List1_DragDrop(uriList); },
                Qt::QueuedConnection);
    return true;
}

void ListDrop::List1_DragDrop(const QByteArray &uriList)
{
    if (p_.state.Busy)
        return;
    const DroppedItems items
            = splitDroppedUris(uriList, QSysInfo::machineHostName(), droppedKindOnDisk);
    const QString skipped = droppedSkippedText(items.skipped);
    if (!items.folders.isEmpty()) {
        p_.search.searchAndAdd({items.files, items.folders, items.unholdable, skipped});
        return;
    }
    const int added = items.files.isEmpty() ? 0 : p_.editing.insertAsAdded(items.files);
    const QString told = unholdableFilesText(items.unholdable) + skipped;
    if (!told.isEmpty())
        shell::setLabelText(*p_.controls.Label2, told);
    if (added < items.files.size())
        p_.controls.dialogs->warning(p_.controls.Form1, QStringLiteral("Kaleidon - ﾘｽﾄに追加"),
                                     listFullText(OfferedBy::Choice, items.files.size(), added));
}

} // namespace list
