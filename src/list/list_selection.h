#pragma once

#include "core/main_state.h"
#include "list/list_editing_rules.h"

#include <QStringList>
#include <array>
#include <utility>

class QItemSelectionModel;
class QListView;
class QRadioButton;

namespace shell {
class StatusHelp;
}

namespace list {

class WallpaperListModel;

// The list's own Click handling and the selection helpers the commands share.
class ListSelection
{
public:
    struct Controls
    {
        QListView *List1 = nullptr; // the wallpaper list "壁紙ﾘｽﾄ"
        WallpaperListModel *listModel = nullptr; // its entries
        QItemSelectionModel *listSelection = nullptr; // its selection and current entry
        std::array<QRadioButton *, 5> Option1{}; // "全体(&T)", "中央(&C)", assigned place,
        // "枠内(&M)", "一面(&Z)": by EntryMode
        std::array<QRadioButton *, 3> Option3{}; // "このまま(&N)", "左まわり(&L)", "右まわり(&R)"
    };

    ListSelection(core::MainState &state, const Controls &controls, shell::StatusHelp &help);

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
    // The same, leaving CurrentShown as it was (the window opened from the tray).
    void List1_ClickKeepingCurrentShown();
    void List1_GotFocus();
    void List1_LostFocus();

    // The command state, owned here: the range SelFirst..SelLast (-1: none), the box the
    // picture commands act on, the command that acted last and whether the current
    // entry has been used.
    void setRange(int16_t first, int16_t last);
    void setActivePane(core::ActivePaneCode pane);
    void setLastCommand(core::LastCommandCode command);
    void setCurrentShown(bool shown);
    // A picture command has run: a repeated press of it steps on from the entry used.
    void commandDone(core::LastCommandCode command);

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
    // Makes row the current entry (List1's ListIndex), leaving selections as they are.
    void setCurrent(int row);
    int current() const;
    bool isSelected(int row) const;

private:
    core::MainState &state_;
    Controls controls_;
    shell::StatusHelp &help_;
};

} // namespace list
