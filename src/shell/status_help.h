#pragma once

#include "shell/status_help_texts.h"

#include <cstdint>
#include <functional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace shell {

// The status help line: writes the help text of a control, by number, into Label2.
class StatusHelp
{
public:
    // What the texts read, for one help number; given by the main window.
    using InputSource = std::function<StatusHelpInput(int16_t messageId)>;

    StatusHelp(core::MainState &state, core::Form1Controls &controls);

    void setInputSource(InputSource source) { source_ = std::move(source); }

    // Writes the text of a help number, unless the line is off or shows that number.
    void message(int16_t messageId);

private:
    core::MainState &state_;
    core::Form1Controls &controls_;
    InputSource source_;
};

} // namespace shell
