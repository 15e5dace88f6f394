#include "changer/picture_commands.h"

#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "core/form1_controls.h"
#include "core/main_state.h"
#include "core/module1.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/program_start.h"
#include "shell/busy_indicator.h"
#include "shell/remove_menu.h"
#include "shell/status_help.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace changer {

PictureCommands::PictureCommands(const Parts &parts) : p_(parts) { }

int PictureCommands::boxCount() const
{
    return p_.state.ActivePane == 2 ? p_.controls.File1->count()
                                    : p_.controls.listModel->rowCount();
}

void PictureCommands::selectInBox(int row, bool selected)
{
    if (p_.state.ActivePane == 2) {
        if (QListWidgetItem *item = p_.controls.File1->item(row))
            item->setSelected(selected);
    } else {
        p_.selection.select(row, selected);
    }
}

bool PictureCommands::selectedInBox(int row) const
{
    if (p_.state.ActivePane == 2) {
        const QListWidgetItem *item = p_.controls.File1->item(row);
        return item && item->isSelected();
    }
    return p_.selection.isSelected(row);
}

bool PictureCommands::stepOn(int16_t &first, int16_t &last, bool searchRange)
{
    selectInBox(first, false);
    if (searchRange && first != last) {
        for (int i = first + 1; i <= last; ++i) {
            if (selectedInBox(i)) {
                first = static_cast<int16_t>(i);
                selectInBox(i, true);
                break;
            }
        }
        return true;
    }
    if (first + 1 >= boxCount()) {
        first = -1;
        last = -1;
        return false;
    }
    first = static_cast<int16_t>(first + 1);
    last = first;
    selectInBox(first, true);
    return true;
}

void PictureCommands::focusListEntry(int row)
{
    p_.selection.setCurrent(row);
    const bool busy = p_.state.Busy;
    p_.state.Busy = false;
    p_.selection.List1_Click();
    p_.state.Busy = busy;
}

void PictureCommands::setPictureCaption(const QString &picturePath)
{
    p_.controls.Form1->setWindowTitle(core::FilePart(picturePath) + QStringLiteral(" - Kaleidon ")
                                      + core::FilePart(p_.state.ListFilePath));
}

void PictureCommands::Command4_Click()
{
    core::MainState &s = p_.state;
    p_.busy.BeginBusy(QStringLiteral("さぎょうちゅう..."), 100);
    const int16_t pane = s.ActivePane;
    QString notOpened;
    if (pane == 1 || pane == 2) {
        if (s.LastCommand != 5) {
            if (pane == 2) {
                p_.filePane.SetFile1SelectedIndex();
                p_.selection.selectAll(false);
            } else {
                p_.selection.SetList1SelectedIndex();
                p_.controls.File1->clearSelection();
            }
            s.CurrentShown = 0;
        }
        int16_t &first = pane == 2 ? s.FileSelFirst : s.SelFirst;
        int16_t &last = pane == 2 ? s.FileSelLast : s.SelLast;
        const bool stepped = first != -1 && (s.CurrentShown != 1 || stepOn(first, last, true));
        if (stepped) {
            if (pane == 2) {
                p_.controls.File1->setCurrentRow(first, QItemSelectionModel::Select);
            } else {
                focusListEntry(first);
                s.LastShownIndex = first;
            }
            const QString path = GetFilenameFromFileOrListAndSetWallmode();
            p_.controls.Label2->setText(path + QStringLiteral(" を壁紙にしています..."));
            if (!path.isEmpty()) {
                setPictureCaption(path);
                QString command = wallpaperCommand(path, s.CurrentRotation, s.WindowsDir)
                        + QStringLiteral("[ChangeWall]");
                if (!p_.wallpaper.QPCommand(command))
                    notOpened = path;
                p_.selection.CheckNowPrintedListIndex();
            }
        }
    }
    s.LastCommand = 5;
    s.CurrentShown = 1;
    p_.busy.EndBusy();
    p_.help.message(0);
    if (!notOpened.isEmpty())
        p_.controls.Label2->setText(pictureNotOpenedText(notOpened));
}

QString PictureCommands::pathInBox(int16_t index)
{
    if (p_.state.ActivePane == 2) {
        const QListWidgetItem *item = p_.controls.File1->item(index);
        return item ? p_.filePane.GetDirPath() + item->text() : QString();
    }
    return p_.listFile.GetListEntry(index);
}

void PictureCommands::showOne(int16_t index)
{
    core::MainState &s = p_.state;
    const bool list = s.ActivePane == 1;
    if (list)
        focusListEntry(index);
    const QString path = pathInBox(index);
    setPictureCaption(path);
    p_.controls.Label2->setText(path + QStringLiteral("を表示しています"));
    QString command = list ? viewEntryCommand(path, s.CurrentRotation) : viewFileCommand(path);
    p_.wallpaper.QPCommand(command);
    if (list) {
        p_.selection.CheckNowPrintedListIndex();
        s.LastShownIndex = index;
    }
}

void PictureCommands::Command3_Click()
{
    core::MainState &s = p_.state;
    p_.busy.BeginBusy(QStringLiteral(" "), 100);
    const int16_t pane = s.ActivePane;
    if (pane == 1 || pane == 2) {
        if (s.LastCommand != 4) {
            if (pane == 1)
                p_.selection.SetList1SelectedIndex();
            else
                p_.filePane.SetFile1SelectedIndex();
        }
        int16_t &first = pane == 2 ? s.FileSelFirst : s.SelFirst;
        int16_t &last = pane == 2 ? s.FileSelLast : s.SelLast;
        if (first != -1) {
            int n = 0;
            for (int i = first; i <= last; ++i)
                n += selectedInBox(i) ? 1 : 0;
            s.ProgressTotal = n;
            if (n > 1) {
                Command10_Click();
                int count = 0;
                for (int i = last; i >= first; --i) {
                    if (!selectedInBox(i))
                        continue;
                    // One new viewer per picture.
                    p_.link.startViewer();
                    showOne(static_cast<int16_t>(i));
                    p_.busy.ProgressBarValueChange(++count);
                }
            } else if (s.CurrentShown != 1 || stepOn(first, last, false)) {
                if (pane == 2)
                    p_.controls.File1->setCurrentRow(first, QItemSelectionModel::NoUpdate);
                showOne(first);
            }
        }
    }
    s.LastCommand = 4;
    s.CurrentShown = 1;
    p_.busy.EndBusy();
    p_.help.message(0);
}

void PictureCommands::Command10_Click()
{
    QMainWindow *window = p_.controls.Form1;
    window->setEnabled(false);
    QApplication::processEvents();
    window->setEnabled(true);
    p_.link.quitAllViewers();
    p_.help.message(0);
}

void PictureCommands::List1_DblClick()
{
    p_.state.CurrentShown = 0;
    p_.state.LastCommand = 9;
    Command3_Click();
}

void PictureCommands::List1_KeyDown(int key)
{
    p_.state.ActivePane = 1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Command3_Click();
}

QString PictureCommands::GetFilenameFromFileOrListAndSetWallmode()
{
    core::MainState &s = p_.state;
    const bool busy = s.Busy;
    s.Busy = true;
    QString path;
    if (p_.controls.File1->count() > 0 && s.ActivePane == 2) {
        path = p_.filePane.GetFileBoxPath();
        s.CurrentMode = QStringLiteral("CENTER");
        s.CurrentRotation = QStringLiteral("N");
    } else if (p_.controls.listModel->rowCount() > 0 && s.ActivePane == 1) {
        path = p_.listFile.GetListEntry(static_cast<int16_t>(p_.selection.current()));
    }
    s.Busy = busy;
    return path;
}

void PictureCommands::RefreshRemoveMenu()
{
    core::MainState &s = p_.state;
    core::Form1Controls &c = p_.controls;
    p_.selection.SetList1SelectedIndex();
    const int count = c.listModel->rowCount();
    if (count == 0) {
        shell::SetRemoveMenu(c, s, std::nullopt);
        return;
    }
    if (s.SelFirst == -1) {
        const auto k = static_cast<int16_t>(s.Random.bounded(count));
        s.SelFirst = k;
        s.SelLast = k;
        s.LastShownIndex = k;
        s.CurrentShown = 1;
    }
    shell::SetRemoveMenu(c, s, core::FilePart(p_.listFile.GetListEntry(s.SelFirst)));
}

void PictureCommands::RemoveCurrentEntry()
{
    core::MainState &s = p_.state;
    core::Form1Controls &c = p_.controls;
    // Without a current entry there is nothing to remove.
    if (s.SelFirst < 0 || s.SelFirst >= c.listModel->rowCount())
        return;
    c.listModel->remove(s.SelFirst);
    s.CurrentShown = 0;
    s.ListChanged = true;
    if (s.SelFirst < c.listModel->rowCount())
        p_.selection.select(s.SelFirst, true);
    shell::SetRemoveMenu(c, s, std::nullopt);
}

} // namespace changer
