#pragma once

namespace core {
struct Form1Controls;
}

namespace shell {

// "常に手前に表示": the main window in the topmost band while the entry is ticked,
// and out of it while one of the program's modal dialogs or boxes is open, so it
// never covers them.
class AlwaysOnTop
{
public:
    explicit AlwaysOnTop(core::Form1Controls &controls);

    // The menu entry's Click: its check mark inverted, the window follows.
    void mnuSetWindowPosAlltimeTopMost_Click();
    // Around every modal dialog and box.
    void beforeModal();
    void afterModal();

private:
    core::Form1Controls &controls_;
};

} // namespace shell
