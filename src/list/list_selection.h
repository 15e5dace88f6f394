#pragma once

#include "list/list_editing_rules.h"

#include <QStringList>
#include <utility>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core
namespace shell {
class StatusHelp;
}

namespace list {

// The list's own Click handling and the selection helpers the commands share.
class ListSelection
{
public:
    ListSelection(core::MainState &state, core::Form1Controls &controls, shell::StatusHelp &help);

    // SelFirst/SelLast := first and last selected index, -1 when none.
    void SetList1SelectedIndex();
    // A repeated command works on the range kept from its previous run; the range is
    // found afresh when keep is false or when it no longer holds every selected entry
    // (the selection was changed from a menu or by Escape in between).
    void KeepOrFindRange(bool keep);
    // Puts the star on the entry with the focus (only while the list is the active pane).
    void CheckNowPrintedListIndex();
    // The list's Click: the option buttons follow the focused entry.
    void List1_Click();
    void List1_GotFocus();
    void List1_LostFocus();

    // Selects or deselects one entry, or every entry at once.
    void select(int row, bool selected);
    void selectAll(bool selected);
    // First and last selected rows, -1 when none; changes no state.
    std::pair<int, int> selectedExtent() const;
    // One flag per entry, read from the selection's ranges.
    RowFlags selectedFlags() const;
    // Replaces every entry at once (the old selection goes with them), selects the
    // flagged rows and makes row current the current entry (-1: none). One reset and
    // one selection, whatever the length of the list.
    void replaceList(const QStringList &texts, const RowFlags &selected, int current);
    // Makes row the current entry (the original's ListIndex), leaving selections as they are.
    void setCurrent(int row);
    int current() const;
    bool isSelected(int row) const;

private:
    core::MainState &state_;
    core::Form1Controls &controls_;
    shell::StatusHelp &help_;
};

} // namespace list
