#pragma once

#include <QByteArray>
#include <QObject>

class QLabel;
class QListView;
class QMainWindow;

namespace core {
struct MainState;
}
namespace platform {
class Dialogs;
}

namespace list {

class ListEditing;
class PictureSearch;

// Files and folders dragged from a file manager onto the list: pictures are added as
// "追加(&A)" adds the chosen files, folders are searched as "検索してﾘｽﾄに追加"
// searches the folder shown (the same place, mode and rotation, limit and refusals),
// and what is no local picture is counted on the status line. The files are only
// read: a drop is always taken as a copy, never a move.
class ListDrop : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the message boxes
        platform::Dialogs *dialogs = nullptr; // message boxes
        QLabel *Label2 = nullptr; // the status line
        QListView *List1 = nullptr; // the wallpaper list "壁紙ﾘｽﾄ": takes the drops
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        ListEditing &editing;
        PictureSearch &search;
    };

    explicit ListDrop(Parts parts);

    // The list takes drops from now on; each is carried out once the drop is answered.
    void attach();
    // A drop's text/uri-list on the list; nothing while a long operation runs.
    void List1_DragDrop(const QByteArray &uriList);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Parts p_;
};

} // namespace list
