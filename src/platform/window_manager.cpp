#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

bool windowManagerRunning()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool running = false;
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &items, &after, &data)
                    == Success
            && data) {
            running = items == 1;
            XFree(data);
        }
    }
    XCloseDisplay(display);
    return running;
}

void showIconic(QWidget &window)
{
    if (windowManagerRunning())
        window.showMinimized();
    else
        window.hide();
}

} // namespace platform
