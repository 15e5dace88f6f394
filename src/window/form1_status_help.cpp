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
    using Id = core::StatusHelpId;
    const Form1Controls &c = controls_;
    struct Watch
    {
        QWidget *control;
        Id messageId;
    };
    const Watch table[] = {
            {c.Label1, Id::Blank},
            {c.Frame1, Id::Blank},
            {c.Option2[0], Id::ManualMode},
            {c.Option2[1], Id::TimedMode},
            {c.Text3, Id::Interval},
            {c.Command4, Id::Apply},
            {c.List1, Id::List},
            {c.Command1, Id::Add},
            {c.Command3, Id::Show},
            {c.Command2, Id::Delete},
            {c.Option1[0], Id::Tile},
            {c.Option1[1], Id::Center},
            {c.Option1[2], Id::Assigned},
            {c.Option1[3], Id::Fit},
            {c.Option1[4], Id::Fill},
            {c.Check1, Id::Order},
            {c.Check2, Id::StartChange},
            {c.Option3[0], Id::NoRotation},
            {c.Option3[1], Id::RotateLeft},
            {c.Option3[2], Id::RotateRight},
            {c.File1, Id::FileBox},
            {c.Command6, Id::FilePane},
            {c.Command7, Id::Search},
            {c.Command8, Id::Star},
            {c.Command9, Id::Ok},
            {c.Command10, Id::QuitViewers},
            {c.Command11, Id::Assigned},
    };
    for (const Watch &w : table)
        hover_->watch(w.control, w.messageId);
    // The move buttons explain themselves only while no button drags them.
    hover_->watch(c.Command5[0], Id::MoveUp, true);
    hover_->watch(c.Command5[1], Id::MoveDown, true);
}

shell::StatusHelpInput Form1::statusHelpInput(core::StatusHelpId messageId)
{
    const Form1Controls &c = controls_;
    const core::MainState &s = state_;
    shell::StatusHelpInput in;
    in.intervalCount = s.IntervalCount;
    in.intervalUnit = c.Combo1->currentText();
    in.currentShown = s.CurrentShown;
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
    if (messageId == core::StatusHelpId::Apply || messageId == core::StatusHelpId::Show) {
        // Finding the picture also sets the mode and rotation, as the commands do.
        in.picturePath = pictureCommands_->GetFilenameFromFileOrListAndSetWallmode();
        // No picture when the row with the focus is past the first and not selected.
        if (s.ActivePane == core::ActivePaneCode::FileBox) {
            const int row = c.File1->currentRow();
            if (row > 0 && !c.File1->item(row)->isSelected())
                in.picturePath.clear();
        } else if (s.ActivePane == core::ActivePaneCode::List) {
            const int row = selection_->current();
            if (row > 0 && !selection_->isSelected(row))
                in.picturePath.clear();
        }
    }
    return in;
}

} // namespace window
