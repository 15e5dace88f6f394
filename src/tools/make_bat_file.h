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
class ListSelection;
class WallpaperListModel;
} // namespace list

namespace tools {

struct Form6Answer;

// The file menu's "ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る": asks in Form6 where the
// selected pictures go and writes the script that copies or moves them there, with
// its undo script ("Undo" + the script's name, in the same folder).
class BatchFileMaker
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the dialogs
        platform::Dialogs *dialogs = nullptr; // Form6 and the message boxes
        QLabel *Label2 = nullptr; // the status line
        list::WallpaperListModel *listModel = nullptr; // List1's entries
    };

    BatchFileMaker(core::MainState &state, const Controls &controls, shell::BusyIndicator &busy,
                   list::ListSelection &selection);

    // Nothing selected: nothing happens. Cancel: nothing is written. A name with a
    // line break, or a script that cannot be written, is refused with a message and
    // leaves both files as they were.
    void MakeBatFile_Click();
    // The part after the dialog: writes both scripts for its answer; false (and the
    // user told) when nothing was written.
    bool writeScripts(const Form6Answer &answer);

private:
    void refuse(const QString &text) const;

    core::MainState &state_;
    Controls controls_;
    shell::BusyIndicator &busy_;
    list::ListSelection &selection_;
};

} // namespace tools
