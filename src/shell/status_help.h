#pragma once

#include "shell/status_help_texts.h"

#include <cstdint>
#include <functional>

class QLabel;
class QMainWindow;

namespace core {
struct MainState;
}

namespace shell {

// The status help line: writes the help text of a control, by number, into Label2.
class StatusHelp
{
public:
    // What the texts read, for one help number; given by the main window.
    using InputSource = std::function<StatusHelpInput(core::StatusHelpId messageId)>;

    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: its pointer
        QLabel *Label2 = nullptr; // the status line
    };

    StatusHelp(core::MainState &state, const Controls &controls);

    void setInputSource(InputSource source) { source_ = std::move(source); }

    // The end of start-up: the line is on, blank, and the next number always writes.
    void start();
    // Writes the text of a help number, unless the line is off or shows that number.
    void message(core::StatusHelpId messageId);

private:
    core::MainState &state_;
    Controls controls_;
    InputSource source_;
};

} // namespace shell
