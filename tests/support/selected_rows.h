#pragma once

#include <QList>

class QItemSelectionModel;

namespace testing_support {

// The selected rows of a one-column list, in order.
QList<int> selectedRows(const QItemSelectionModel &selection);

} // namespace testing_support
