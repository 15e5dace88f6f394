#pragma once

#include <QStyledItemDelegate>

namespace list {

// How List1 shows its entries, for display only (the entry texts stay as they are): each
// row reaches the list's visible edge, and a longer entry is cut in its middle so that
// the file name at its end stays in sight (the whole entry is the row's tooltip, under
// its picture: list/picture_tooltip).
class ListEntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace list
