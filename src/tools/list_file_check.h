#pragma once

#include <QString>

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
class ListFile;
class ListSelection;
class WallpaperListModel;
} // namespace list
namespace changer {
class QpLink;
}

namespace tools {

// The entry after a look for its file: "？" in the star slot when the file is gone; an
// entry marked earlier whose file is back loses its mark; any other stays as it was.
QString checkedEntry(const QString &entry, bool fileExists);
// Whether an entry's path names a file here: a full path to a regular file, or a link
// to one. The file system tells names apart by letter case, so the lookup does too.
bool entryFileExists(const QString &path);

// "ﾘｽﾄのﾌｧｲﾙが本当に存在するかﾁｪｯｸする" (ListFileCheck): marks the entries whose files
// are gone and, when there is one, opens the wizard Form5 over them.
class ListFileCheck
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the wizard
        platform::Dialogs *dialogs = nullptr; // shows the wizard
        QLabel *Label2 = nullptr; // the status line: how many files are missing
        list::WallpaperListModel *listModel = nullptr; // List1's entries
        list::DirListBox *Dir1 = nullptr; // the folder box: where the wizard's search opens
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        shell::BusyIndicator &busy;
        list::ListFile &listFile;
        list::ListSelection &selection;
        changer::QpLink &link;
    };

    explicit ListFileCheck(Parts parts);

    void ListFileCheck_Click();
    // Where the wizard's folder box opens: the user's picture folder, else the folder
    // the file pane shows.
    QString searchStartFolder() const;

private:
    Parts p_;
};

} // namespace tools
