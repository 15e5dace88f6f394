#pragma once

#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QMainWindow;
class QRadioButton;

namespace core {
struct MainState;
}
namespace platform {
class Dialogs;
}
namespace shell {
class BusyIndicator;
}

namespace list {

class FileListBox;
class FilePane;
class ListSelection;
class WallpaperListModel;

// The commands that edit the wallpaper list: add the files chosen in the file box,
// delete, star, mode and rotation of the selected entries, the list menu's select,
// deselect, clear-stars and remove-all entries, and the keys the window sees before
// the focused control (Delete, Escape). Each works on the model and its selection in
// ranges, so none grows with the square of the list.
class ListEditing
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the message boxes
        platform::Dialogs *dialogs = nullptr; // message boxes
        QLabel *Label2 = nullptr; // the status line
        WallpaperListModel *listModel = nullptr; // List1's entries
        FileListBox *File1 = nullptr; // the file box: the files "追加(&A)" adds
        std::array<QRadioButton *, 5> Option1{}; // "全体(&T)", "中央(&C)", assigned place,
        // "枠内(&M)", "一面(&Z)": by EntryMode
        std::array<QRadioButton *, 3> Option3{}; // "このまま(&N)", "左まわり(&L)", "右まわり(&R)"
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        shell::BusyIndicator &busy;
        ListSelection &selection;
        FilePane &filePane;
    };

    explicit ListEditing(Parts parts);

    // "追加(&A)": the selected files after the last selected entry, or at the top.
    void Command1_Click();
    // What the add command does with the files' full paths: unmarked entries with the
    // mode and rotation chosen on the option buttons, right after the last selected
    // entry or at the top, as many as fit. Returns how many were added.
    int insertAsAdded(const QStringList &paths);
    // "削除(Del)" and the Delete key in the list: removes the selected entries.
    void Command2_Click();
    // "☆(&S)": stars the selected entries, or clears their stars.
    void Command8_Click();
    // The mode (0 全体, 1 中央, 2 指定) and rotation (0 このまま, 1 左まわり, 2 右まわり)
    // buttons: the word of the button on every selected entry.
    void Option1_Click(int index);
    void Option3_Click(int index);

    // The list menu.
    void AllSelectOfList_Click();
    void AllClearSelectOfList_Click();
    void AllClearStarOfList_Click();
    // Empties the list; the list counts as changed no more than before.
    void AllRemoveOfList_Click();

    // The window's KeyDown, seen before the focused control gets the key.
    void Form_KeyDown(int key);

private:
    // Writes the word over the field of every selected entry of the range.
    void setWordOfSelected(const QString &word, bool mode);
    void clearAllStars();

    Parts p_;
};

} // namespace list
