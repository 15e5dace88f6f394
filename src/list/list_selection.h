#pragma once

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
    // Puts the star on the entry with the focus (only while the list is the active pane).
    void CheckNowPrintedListIndex();
    // The list's Click: the option buttons follow the focused entry.
    void List1_Click();
    void List1_GotFocus();
    void List1_LostFocus();

    // Selects or deselects one entry, or every entry at once.
    void select(int row, bool selected);
    void selectAll(bool selected);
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
