#pragma once

#include <QtGlobal>

class QLabel;
class QMainWindow;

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

class DirListBox;
class FileListBox;
class ListEditing;
class WallpaperListModel;

// "ｻﾌﾞﾃﾞｨﾚｸﾄﾘまで再帰的に検索してﾘｽﾄに追加" and the button "検索してﾘｽﾄに追加": every
// file matching the file box's pattern in the folder shown and all its sub-folders,
// added as the add command adds files, the folders in ascending order of their paths.
class PictureSearch
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the message boxes
        platform::Dialogs *dialogs = nullptr; // message boxes
        QLabel *Label2 = nullptr; // the status line: the search's progress
        WallpaperListModel *listModel = nullptr; // List1's entries
        DirListBox *Dir1 = nullptr; // the folder box: where the search starts
        FileListBox *File1 = nullptr; // the file box: its pattern
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        shell::BusyIndicator &busy;
        ListEditing &editing;
    };

    explicit PictureSearch(Parts parts);

    void ManyFileAddToList_Click();
    void Command7_Click() { ManyFileAddToList_Click(); }

private:
    Parts p_;
};

} // namespace list
