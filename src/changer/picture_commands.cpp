#include "changer/picture_commands.h"

#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "core/main_state.h"
#include "core/module1.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/program_start.h"
#include "shell/busy_flag.h"
#include "shell/busy_indicator.h"
#include "shell/label_text.h"
#include "shell/remove_menu.h"
#include "shell/status_help.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace changer {

PictureCommands::PictureCommands(const Parts &parts) : p_(parts) { }

bool PictureCommands::fileBoxActive() const
{
    return p_.state.ActivePane == core::ActivePaneCode::FileBox;
}

int PictureCommands::boxCount() const
{
    return fileBoxActive() ? p_.controls.File1->count() : p_.controls.listModel->rowCount();
}

void PictureCommands::selectInBox(int row, bool selected)
{
    if (fileBoxActive()) {
        if (QListWidgetItem *item = p_.controls.File1->item(row))
            item->setSelected(selected);
    } else {
        p_.selection.select(row, selected);
    }
}

bool PictureCommands::selectedInBox(int row) const
{
    if (fileBoxActive()) {
        const QListWidgetItem *item = p_.controls.File1->item(row);
        return item && item->isSelected();
    }
    return p_.selection.isSelected(row);
}

std::optional<PictureCommands::BoxRange>
PictureCommands::rangeForPress(core::LastCommandCode command, bool firstPressLeavesOneBox)
{
    const core::MainState &s = p_.state;
    const bool fileBox = fileBoxActive();
    if (!fileBox && s.ActivePane != core::ActivePaneCode::List)
        return std::nullopt;
    if (s.LastCommand != command) {
        if (fileBox)
            p_.filePane.SetFile1SelectedIndex();
        else
            p_.selection.SetList1SelectedIndex();
        if (firstPressLeavesOneBox) {
            if (fileBox)
                p_.selection.selectAll(false);
            else
                p_.controls.File1->clearSelection();
            p_.selection.setCurrentShown(false);
        }
    }
    return fileBox ? BoxRange{s.FileSelFirst, s.FileSelLast} : BoxRange{s.SelFirst, s.SelLast};
}

bool PictureCommands::stepOn(BoxRange &range, bool searchRange)
{
    selectInBox(range.first, false);
    bool stepped = true;
    if (searchRange && range.first != range.last) {
        for (int i = range.first + 1; i <= range.last; ++i) {
            if (selectedInBox(i)) {
                range.first = static_cast<int16_t>(i);
                selectInBox(i, true);
                break;
            }
        }
    } else if (range.first + 1 >= boxCount()) {
        range = {-1, -1};
        stepped = false;
    } else {
        range.first = static_cast<int16_t>(range.first + 1);
        range.last = range.first;
        selectInBox(range.first, true);
    }
    if (fileBoxActive())
        p_.filePane.setFileRange(range.first, range.last);
    else
        p_.selection.setRange(range.first, range.last);
    return stepped;
}

void PictureCommands::focusListEntry(int row)
{
    p_.selection.setCurrent(row);
    const shell::BusyHold notBusy(p_.state, false);
    p_.selection.List1_Click();
}

void PictureCommands::setPictureCaption(const QString &picturePath)
{
    p_.controls.Form1->setWindowTitle(core::FilePart(picturePath) + QStringLiteral(" - Kaleidon ")
                                      + core::FilePart(p_.state.ListFilePath));
}

void PictureCommands::Command4_Click()
{
    p_.busy.BeginBusy(QStringLiteral("さぎょうちゅう..."), 100);
    QString notOpened;
    std::optional<BoxRange> range = rangeForPress(core::LastCommandCode::Apply, true);
    if (range && range->first != -1 && (!p_.state.CurrentShown || stepOn(*range, true))) {
        if (fileBoxActive()) {
            p_.controls.File1->setCurrentRow(range->first, QItemSelectionModel::Select);
        } else {
            focusListEntry(range->first);
            p_.state.LastShownIndex = range->first;
        }
        const QString path = GetFilenameFromFileOrListAndSetWallmode();
        shell::setLabelText(*p_.controls.Label2, path + QStringLiteral(" を壁紙にしています..."));
        if (!path.isEmpty()) {
            setPictureCaption(path);
            QString command = wallpaperCommand(path, p_.state.CurrentRotation, p_.state.WindowsDir)
                    + QStringLiteral("[ChangeWall]");
            if (!p_.wallpaper.QPCommand(command))
                notOpened = path;
            else if (!fileBoxActive() && p_.wallpaper.desktopTookLastChange() && shown_)
                shown_(range->first);
            p_.selection.CheckNowPrintedListIndex();
        }
    }
    p_.selection.commandDone(core::LastCommandCode::Apply);
    p_.busy.EndBusy();
    p_.help.message(core::StatusHelpId::Blank);
    if (!notOpened.isEmpty())
        shell::setLabelText(*p_.controls.Label2,
                            pictureNotOpenedText(notOpened, p_.wallpaper.lastFailure()));
}

QString PictureCommands::pathInBox(int16_t index)
{
    if (fileBoxActive()) {
        const QListWidgetItem *item = p_.controls.File1->item(index);
        return item ? p_.filePane.GetDirPath() + item->text() : QString();
    }
    return p_.listFile.GetListEntry(index);
}

void PictureCommands::showOne(int16_t index)
{
    core::MainState &s = p_.state;
    const bool list = s.ActivePane == core::ActivePaneCode::List;
    if (list)
        focusListEntry(index);
    const QString path = pathInBox(index);
    setPictureCaption(path);
    shell::setLabelText(*p_.controls.Label2, path + QStringLiteral("を表示しています"));
    QString command = list ? viewEntryCommand(path, s.CurrentRotation) : viewFileCommand(path);
    p_.wallpaper.QPCommand(command);
    if (list) {
        p_.selection.CheckNowPrintedListIndex();
        s.LastShownIndex = index;
    }
}

void PictureCommands::Command3_Click()
{
    p_.busy.BeginBusy(QStringLiteral(" "), 100);
    std::optional<BoxRange> range = rangeForPress(core::LastCommandCode::Show, false);
    if (range && range->first != -1) {
        int n = 0;
        for (int i = range->first; i <= range->last; ++i)
            n += selectedInBox(i) ? 1 : 0;
        p_.busy.setProgressTotal(n);
        if (n > 1) {
            Command10_Click();
            int count = 0;
            for (int i = range->last; i >= range->first; --i) {
                if (!selectedInBox(i))
                    continue;
                // One new viewer per picture.
                p_.link.startViewer();
                showOne(static_cast<int16_t>(i));
                p_.busy.ProgressBarValueChange(++count);
            }
        } else if (!p_.state.CurrentShown || stepOn(*range, false)) {
            if (fileBoxActive())
                p_.controls.File1->setCurrentRow(range->first, QItemSelectionModel::NoUpdate);
            showOne(range->first);
        }
    }
    p_.selection.commandDone(core::LastCommandCode::Show);
    p_.busy.EndBusy();
    p_.help.message(core::StatusHelpId::Blank);
}

void PictureCommands::Command10_Click()
{
    QMainWindow *window = p_.controls.Form1;
    window->setEnabled(false);
    QApplication::processEvents();
    window->setEnabled(true);
    p_.link.quitAllViewers();
    p_.help.message(core::StatusHelpId::Blank);
}

void PictureCommands::List1_DblClick()
{
    p_.selection.setCurrentShown(false);
    p_.selection.setLastCommand(core::LastCommandCode::Ended);
    Command3_Click();
}

void PictureCommands::List1_KeyDown(int key)
{
    p_.selection.setActivePane(core::ActivePaneCode::List);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Command3_Click();
}

QString PictureCommands::GetFilenameFromFileOrListAndSetWallmode()
{
    const shell::BusyHold busy(p_.state, true);
    if (p_.controls.File1->count() > 0 && fileBoxActive()) {
        p_.listFile.setWallMode(QStringLiteral("CENTER"), QStringLiteral("N"));
        return p_.filePane.GetFileBoxPath();
    }
    if (p_.controls.listModel->rowCount() > 0 && p_.state.ActivePane == core::ActivePaneCode::List)
        return p_.listFile.GetListEntry(static_cast<int16_t>(p_.selection.current()));
    return QString();
}

void PictureCommands::RefreshRemoveMenu()
{
    core::MainState &s = p_.state;
    Controls &c = p_.controls;
    p_.selection.SetList1SelectedIndex();
    const int count = c.listModel->rowCount();
    if (count == 0) {
        p_.removeMenu.SetRemoveMenu(std::nullopt);
        return;
    }
    if (s.SelFirst == -1) {
        const auto k = static_cast<int16_t>(s.Random.bounded(count));
        p_.selection.setRange(k, k);
        s.LastShownIndex = k;
        p_.selection.setCurrentShown(true);
    }
    p_.removeMenu.SetRemoveMenu(core::FilePart(p_.listFile.GetListEntry(s.SelFirst)));
}

void PictureCommands::RemoveCurrentEntry()
{
    core::MainState &s = p_.state;
    Controls &c = p_.controls;
    // Without a current entry there is nothing to remove.
    if (s.SelFirst < 0 || s.SelFirst >= c.listModel->rowCount())
        return;
    c.listModel->remove(s.SelFirst);
    p_.selection.setCurrentShown(false);
    p_.listFile.setListChanged(true);
    const int count = c.listModel->rowCount();
    if (s.SelFirst < count)
        p_.selection.select(s.SelFirst, true);
    else { // The last entry went: the next change starts over at the first.
        const int16_t first = count > 0 ? int16_t{0} : int16_t{-1};
        p_.selection.setRange(first, first);
    }
    p_.removeMenu.SetRemoveMenu(std::nullopt);
}

} // namespace changer
