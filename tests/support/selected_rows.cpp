#include "support/selected_rows.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace testing_support {

QList<int> selectedRows(const QItemSelectionModel &selection)
{
    QList<int> rows;
    for (const QModelIndex &index : selection.selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace testing_support
