#include "shell/always_on_top.h"

#include "platform/window_position.h"

#include <QAction>
#include <QMainWindow>

namespace shell {

AlwaysOnTop::AlwaysOnTop(const Controls &controls) : controls_(controls) { }

void AlwaysOnTop::mnuSetWindowPosAlltimeTopMost_Click()
{
    QAction *entry = controls_.mnuSetWindowPosAlltimeTopMost;
    // The entry is checkable, so a click has already inverted the mark.
    platform::SetWindowPos(*controls_.Form1,
                           entry->isChecked() ? platform::HWND_TOPMOST : platform::HWND_NOTOPMOST);
}

void AlwaysOnTop::beforeModal()
{
    if (controls_.mnuSetWindowPosAlltimeTopMost->isChecked())
        platform::SetWindowPos(*controls_.Form1, platform::HWND_NOTOPMOST);
}

void AlwaysOnTop::afterModal()
{
    if (controls_.mnuSetWindowPosAlltimeTopMost->isChecked())
        platform::SetWindowPos(*controls_.Form1, platform::HWND_TOPMOST);
}

} // namespace shell
