#include "platform/window_position.h"

#include <QWidget>
#include <QWindow>

namespace platform {

bool SetWindowPos(QWidget &window, int insertAfter)
{
    if (insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST)
        return false;
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, insertAfter == HWND_TOPMOST);
    if (flags == window.windowFlags())
        return true;
    // Told to the native window directly: setWindowFlags would hide the window and
    // show it again, which some window managers place anew.
    window.overrideWindowFlags(flags);
    if (QWindow *handle = window.windowHandle())
        handle->setFlags(flags);
    return true;
}

bool isTopmost(const QWidget &window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace platform
