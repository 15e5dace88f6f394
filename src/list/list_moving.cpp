#include "list/list_moving.h"

#include "core/main_state.h"
#include "list/list_editing_rules.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/screen_metrics.h"

#include <QMainWindow>

namespace list {

namespace { } // namespace

ListMoving::ListMoving(core::MainState &state, const Controls &controls, ListSelection &selection)
    : state_(state), controls_(controls), selection_(selection)
{ }

void ListMoving::Command5_Click(int index)
{
    core::MainState &s = state_;
    WallpaperListModel &model = *controls_.listModel;
    const int count = model.rowCount();
    if (count == 0)
        return;
    s.CurrentShown = false;
    selection_.KeepOrFindRange(s.ActivePane == core::ActivePaneCode::Moving);
    if (s.SelFirst < 0)
        return;

    const RowFlags selected = selection_.selectedFlags();
    const MoveResult move = index == 0 ? moveSelectionUp(selected, s.SelFirst, s.SelLast)
                                       : moveSelectionDown(selected, s.SelFirst, s.SelLast);
    // The range follows the selection: a run held at the end of the list keeps its
    // length instead of shrinking by one place a press.
    s.SelFirst = static_cast<int16_t>(move.first);
    s.SelLast = static_cast<int16_t>(move.last);
    const int current = index == 0 ? move.first : move.last;
    if (move.moved) {
        s.ListChanged = true;
        const QStringList &before = model.texts();
        QStringList texts;
        texts.reserve(count);
        RowFlags flags(count, false);
        for (int row = 0; row < count; ++row) {
            texts.append(before.at(move.order[row]));
            flags[row] = selected[move.order[row]];
        }
        // The reset leaves no current entry: setting it runs the list's Click.
        selection_.replaceList(texts, flags, current);
    } else if (selection_.current() != current) {
        selection_.setCurrent(current);
    } else {
        // Setting the current entry runs the list's Click even when it stays.
        selection_.List1_Click();
    }
    s.ActivePane = core::ActivePaneCode::Moving;
}

void ListMoving::Command5_MouseMove(Qt::MouseButtons buttons, double y)
{
    if (buttons != Qt::LeftButton)
        return;
    controls_.Form1->setCursor(Qt::SizeVerCursor);
    const auto twips = static_cast<float>(platform::ScreenMetrics::primary().toTwipsY(y));
    if (twips < state_.LastMouseY)
        Command5_Click(0);
    else if (twips > state_.LastMouseY)
        Command5_Click(1);
    state_.LastMouseY = twips;
}

void ListMoving::Command5_LostFocus()
{
    state_.ActivePane = core::ActivePaneCode::List;
}

} // namespace list
