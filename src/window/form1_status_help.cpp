// What the status line's help texts read from the state and the controls.
#include "changer/picture_commands.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "window/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>

namespace window {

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
