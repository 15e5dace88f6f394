#include "list/list_selection.h"

#include "core/main_state.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"
#include "shell/busy_flag.h"
#include "shell/status_help.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QRadioButton>
#include <algorithm>

namespace list {

namespace {

// The list is not redrawn range by range while a selection of thousands of ranges
// changes (the view would measure each one): it repaints once afterwards.
class NoRedraw
{
public:
    explicit NoRedraw(QWidget *view) : view_(view && view->updatesEnabled() ? view : nullptr)
    {
        if (view_)
            view_->setUpdatesEnabled(false);
    }
    ~NoRedraw()
    {
        if (view_)
            view_->setUpdatesEnabled(true);
    }
    NoRedraw(const NoRedraw &) = delete;
    NoRedraw &operator=(const NoRedraw &) = delete;

private:
    QWidget *view_;
};

} // namespace

ListSelection::ListSelection(core::MainState &state, const Controls &controls,
                             shell::StatusHelp &help)
    : state_(state), controls_(controls), help_(help)
{ }

std::pair<int, int> ListSelection::selectedExtent() const
{
    // Ranges, not rows: a selection of 32767 entries is one range.
    const QItemSelection selection = controls_.listSelection->selection();
    int first = -1;
    int last = -1;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid())
            continue;
        first = first < 0 ? range.top() : std::min(first, range.top());
        last = std::max(last, range.bottom());
    }
    return {first, last};
}

void ListSelection::SetList1SelectedIndex()
{
    const auto [first, last] = selectedExtent();
    setRange(static_cast<int16_t>(first), static_cast<int16_t>(last));
}

void ListSelection::KeepOrFindRange(bool keep)
{
    const auto [first, last] = selectedExtent();
    if (keep && first >= 0 && state_.SelFirst >= 0 && state_.SelFirst <= first
        && state_.SelLast >= last)
        return;
    setRange(static_cast<int16_t>(first), static_cast<int16_t>(last));
}

void ListSelection::setRange(int16_t first, int16_t last)
{
    state_.SelFirst = first;
    state_.SelLast = last;
}

void ListSelection::setActivePane(core::ActivePaneCode pane)
{
    state_.ActivePane = pane;
}

void ListSelection::setLastCommand(core::LastCommandCode command)
{
    state_.LastCommand = command;
}

void ListSelection::setCurrentShown(bool shown)
{
    state_.CurrentShown = shown;
}

void ListSelection::commandDone(core::LastCommandCode command)
{
    state_.LastCommand = command;
    state_.CurrentShown = true;
}

void ListSelection::CheckNowPrintedListIndex()
{
    const int row = current();
    if (controls_.listModel->rowCount() == 0 || state_.ActivePane != core::ActivePaneCode::List
        || row < 0)
        return;
    QString text = controls_.listModel->text(row);
    if (text.isEmpty())
        return;
    text[0] = kStarMark;
    controls_.listModel->setText(row, text);
}

void ListSelection::List1_Click()
{
    if (state_.Busy || controls_.listModel->rowCount() == 0)
        return;
    const shell::BusyHold busy(state_, true);
    state_.CurrentShown = false;
    state_.ActivePane = core::ActivePaneCode::List;
    const QString entry = controls_.listModel->text(current());
    controls_.Option1[static_cast<size_t>(entryMode(entry))]->setChecked(true);
    switch (entryRotation(entry)) {
    case EntryRotation::Right:
        controls_.Option3[2]->setChecked(true);
        break;
    case EntryRotation::Left:
        controls_.Option3[1]->setChecked(true);
        break;
    case EntryRotation::None:
        controls_.Option3[0]->setChecked(true);
        break;
    }
    help_.message(core::StatusHelpId::Blank);
    state_.LastCommand = core::LastCommandCode::ListClick;
}

void ListSelection::List1_ClickKeepingCurrentShown()
{
    const bool shown = state_.CurrentShown;
    List1_Click();
    state_.CurrentShown = shown;
}

void ListSelection::List1_GotFocus()
{
    state_.ListHasFocus = true;
}

void ListSelection::List1_LostFocus()
{
    state_.ListHasFocus = false;
}

void ListSelection::select(int row, bool selected)
{
    const QModelIndex index = controls_.listModel->index(row);
    if (index.isValid())
        controls_.listSelection->select(
                index, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void ListSelection::selectAll(bool selected)
{
    const int count = controls_.listModel->rowCount();
    if (count == 0)
        return;
    const NoRedraw noRedraw(controls_.List1);
    // Cleared first: merging one range into thousands of scattered ones, or comparing
    // them, takes time with the square of their number.
    controls_.listSelection->clearSelection();
    if (!selected)
        return;
    const QItemSelection all(controls_.listModel->index(0), controls_.listModel->index(count - 1));
    controls_.listSelection->select(all, QItemSelectionModel::Select);
}

RowFlags ListSelection::selectedFlags() const
{
    RowFlags flags(controls_.listModel->rowCount(), false);
    for (const QItemSelectionRange &range : controls_.listSelection->selection()) {
        if (!range.isValid())
            continue;
        std::fill(flags.begin() + range.top(), flags.begin() + range.bottom() + 1, true);
    }
    return flags;
}

void ListSelection::replaceList(const QStringList &texts, const RowFlags &selected, int current)
{
    WallpaperListModel &model = *controls_.listModel;
    const NoRedraw noRedraw(controls_.List1);
    // A reset drops the old selection without a signal; the new one is one selection.
    model.setTexts(texts);
    QItemSelection selection;
    for (const auto &[first, last] : selectedRuns(selected))
        selection.select(model.index(first), model.index(last));
    if (!selection.isEmpty())
        controls_.listSelection->select(selection, QItemSelectionModel::Select);
    if (current >= 0)
        setCurrent(current);
}

void ListSelection::setCurrent(int row)
{
    controls_.listSelection->setCurrentIndex(controls_.listModel->index(row),
                                             QItemSelectionModel::NoUpdate);
}

int ListSelection::current() const
{
    const QModelIndex index = controls_.listSelection->currentIndex();
    return index.isValid() ? index.row() : -1;
}

bool ListSelection::isSelected(int row) const
{
    const QModelIndex index = controls_.listModel->index(row);
    return index.isValid() && controls_.listSelection->isSelected(index);
}

} // namespace list
