#include "list/list_entry_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace list {

void ListEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem shown = option;
    // One entry a row: each row is drawn to the list's visible edge, whatever its item's width.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        shown.rect.setRight(view->viewport()->rect().right());
    shown.textElideMode = Qt::ElideMiddle;
    QStyledItemDelegate::paint(painter, shown, index);
}

bool ListEntryDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), index.data().toString(), view->viewport(),
                       view->visualRect(index));
    return true;
}

} // namespace list
