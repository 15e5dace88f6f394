#pragma once

#include <QString>
#include <cstdint>

class QFrame;
class QLabel;
class QMainWindow;
class QWidget;

namespace core {
struct MainState;
}

namespace shell {

// Shows that a long operation runs on the user-interface thread: hourglass
// pointer, a message in the status line Label2, a 20-step bar (frame Image2,
// blue bar Shape2) and the flags Busy and StatusHelpOn. Only the pointer nests;
// the first EndBusy already hides the bar and clears the flags.
class BusyIndicator
{
public:
    // The controls it draws on (any may be missing in tests).
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: its pointer
        QLabel *Label2 = nullptr; // the status line
        QFrame *Image2 = nullptr; // the bar's frame
        QWidget *Shape2 = nullptr; // the blue bar in it
    };

    BusyIndicator(core::MainState &state, const Controls &controls);

    void BeginBusy(const QString &message, int32_t total);
    void EndBusy();
    // The bar's whole, for a command that learns it after BeginBusy.
    void setProgressTotal(int32_t total);
    // Moves the bar to value / ProgressTotal in twentieths; redraws only on a new step.
    void ProgressBarValueChange(int32_t value);
    // -1 shows the bar, 0 hides it, anything else only asks; true when it is shown.
    bool ProgressBarVisible(int visible);

private:
    void setShapeWidth(double twips);

    core::MainState &state_;
    Controls controls_;
};

} // namespace shell
