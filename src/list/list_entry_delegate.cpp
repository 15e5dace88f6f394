#include "list/list_entry_delegate.h"

#include <QAbstractItemView>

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

} // namespace list
