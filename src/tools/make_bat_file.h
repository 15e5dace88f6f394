#pragma once

#include <QString>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core
namespace shell {
class BusyIndicator;
}
namespace list {
class ListSelection;
}

namespace tools {

struct Form6Answer;

// The file menu's "ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る": asks in Form6 where the
// selected pictures go and writes the script that copies or moves them there, with
// its undo script ("Undo" + the script's name, in the same folder).
class BatchFileMaker
{
public:
    BatchFileMaker(core::MainState &state, core::Form1Controls &controls,
                   shell::BusyIndicator &busy, list::ListSelection &selection);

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
    core::Form1Controls &controls_;
    shell::BusyIndicator &busy_;
    list::ListSelection &selection_;
};

} // namespace tools
