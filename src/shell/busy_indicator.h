#pragma once

#include <QString>
#include <cstdint>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace shell {

// Shows that a long operation runs on the user-interface thread: hourglass
// pointer, a message in the status line Label2, a 20-step bar (frame Image2,
// blue bar Shape2) and the flags Busy and StatusHelpOn. Only the pointer nests;
// the first EndBusy already hides the bar and clears the flags.
class BusyIndicator
{
public:
    BusyIndicator(core::MainState &state, core::Form1Controls &controls);

    void BeginBusy(const QString &message, int32_t total);
    void EndBusy();
    // Moves the bar to value / ProgressTotal in twentieths; redraws only on a new step.
    void ProgressBarValueChange(int32_t value);
    // -1 shows the bar, 0 hides it, anything else only asks; true when it is shown.
    bool ProgressBarVisible(int visible);

private:
    void setShapeWidth(double twips);

    core::MainState &state_;
    core::Form1Controls &controls_;
};

} // namespace shell
