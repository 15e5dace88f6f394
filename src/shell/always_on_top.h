#pragma once

class QAction;
class QMainWindow;

namespace shell {

// "常に手前に表示": the main window in the topmost band while the entry is ticked,
// and out of it while one of the program's modal dialogs or boxes is open, so it
// never covers them.
class AlwaysOnTop
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window
        QAction *mnuSetWindowPosAlltimeTopMost = nullptr; // "常に手前に表示"
    };

    explicit AlwaysOnTop(const Controls &controls);

    // The menu entry's Click: its check mark inverted, the window follows.
    void mnuSetWindowPosAlltimeTopMost_Click();
    // Around every modal dialog and box.
    void beforeModal();
    void afterModal();

private:
    Controls controls_;
};

} // namespace shell
