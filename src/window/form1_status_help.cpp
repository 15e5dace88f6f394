// What the status line's help texts read from the state and the controls.
#include "changer/picture_commands.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "shell/status_help_hover.h"
#include "window/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace window {

void Form1::watchStatusHelp()
{
    const core::Form1Controls &c = controls_;
    struct Watch
    {
        QWidget *control;
        int16_t messageId;
    };
    const Watch table[] = {
            {c.Label1, 0},      {c.Frame1, 0},      {c.Option2[0], 3},  {c.Option2[1], 4},
            {c.Text3, 5},       {c.Command4, 6},    {c.List1, 7},       {c.Command1, 8},
            {c.Command3, 9},    {c.Command2, 10},   {c.Option1[0], 11}, {c.Option1[1], 12},
            {c.Option1[2], 28}, {c.Check1, 15},     {c.Check2, 16},     {c.Option3[0], 17},
            {c.Option3[1], 18}, {c.Option3[2], 19}, {c.File1, 20},      {c.Command6, 23},
            {c.Command7, 24},   {c.Command8, 25},   {c.Command9, 26},   {c.Command10, 27},
            {c.Command11, 28},
    };
    for (const Watch &w : table)
        hover_->watch(w.control, w.messageId);
    // The move buttons explain themselves only while no button drags them.
    hover_->watch(c.Command5[0], 21, true);
    hover_->watch(c.Command5[1], 22, true);
}

shell::StatusHelpInput Form1::statusHelpInput(int16_t messageId)
{
    const core::Form1Controls &c = controls_;
    const core::MainState &s = state_;
    shell::StatusHelpInput in;
    in.intervalCount = s.IntervalCount;
    in.intervalUnit = c.Combo1->currentText();
    in.currentShown = s.CurrentShown != 0;
    in.listCount = c.listModel->rowCount();
    in.focusRow = selection_->current();
    in.focusSelected = in.focusRow >= 0 && selection_->isSelected(in.focusRow);
    in.listSelected = c.listSelection->hasSelection();
    in.fileSelected = !c.File1->selectedItems().isEmpty();
    in.random = c.Check1->isChecked();
    in.notRotate = c.mnuNotRotate->isChecked();
    in.startChange = c.Check2->isChecked();
    in.lastShownIndex = s.LastShownIndex;
    in.folder = filePane_->GetDirPath();
    if (messageId == 6 || messageId == 9) {
        // Finding the picture also sets the mode and rotation, as the commands do.
        in.picturePath = pictureCommands_->GetFilenameFromFileOrListAndSetWallmode();
        // No picture when the row with the focus is past the first and not selected.
        if (s.ActivePane == 2) {
            const int row = c.File1->currentRow();
            if (row > 0 && !c.File1->item(row)->isSelected())
                in.picturePath.clear();
        } else if (s.ActivePane == 1) {
            const int row = selection_->current();
            if (row > 0 && !selection_->isSelected(row))
                in.picturePath.clear();
        }
    }
    return in;
}

} // namespace window
