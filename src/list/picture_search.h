#pragma once

#include <QString>
#include <QStringList>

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

    // Files and folders offered from elsewhere (dropped on the list).
    struct Offer
    {
        QStringList files; // pictures added as they are, before the folders' pictures
        QStringList folders; // each searched as the command searches the folder shown
        qsizetype unholdable = 0; // pictures already left out: a list entry cannot hold them
        QString closing; // more words for the final status line
    };
    // The offer added as the command adds what it finds: at the add command's place,
    // with its busy indicator, status line and warning; the browser stays as it is.
    void searchAndAdd(const Offer &offer);

private:
    // The command's steps for the offer; with browserBack the browser shows the start
    // folder afterwards, listed afresh, with no file chosen.
    void run(const Offer &offer, bool browserBack);

    Parts p_;
};

} // namespace list
