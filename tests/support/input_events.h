#pragma once

#include <QListView>
#include <QWidget>

namespace testing_support {

// A real left-button click (or double-click) on a row of a list view, sent to its
// viewport as the mouse would.
void clickRow(QListView *view, int row, bool doubleClick = false);

// A key pressed and released on the widget.
void pressKey(QWidget *widget, int key);

} // namespace testing_support
