#pragma once

#include <Qt>

class QMainWindow;

namespace core {
struct MainState;
}

namespace list {

class ListSelection;
class WallpaperListModel;

// The move buttons "上へ(&U)" and "下へ(&D)": each press moves the selected entries one
// place; dragging the mouse over them with the left button moves them once per mouse
// movement, up or down with the pointer.
class ListMoving
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: its north-south pointer while dragging
        WallpaperListModel *listModel = nullptr; // List1's entries
    };

    ListMoving(core::MainState &state, const Controls &controls, ListSelection &selection);

    // index 0 up, 1 down. While ActivePane is 3 the range of the previous press is used.
    void Command5_Click(int index);
    // The mouse over a move button; y in pixels from the button's top. Only a move with the
    // left button held drags (the status help answers the others).
    void Command5_MouseMove(Qt::MouseButtons buttons, double y);
    // Leaving the buttons: the next press finds the range afresh.
    void Command5_LostFocus();

private:
    core::MainState &state_;
    Controls controls_;
    ListSelection &selection_;
};

} // namespace list
