#include "platform/window_manager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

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

void clearIconicStart(const QWidget &window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window.isVisible())
        return;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const auto id = static_cast<Window>(window.winId());
    if (XWMHints *hints = XGetWMHints(display, id)) {
        if ((hints->flags & StateHint) != 0 && hints->initial_state == IconicState) {
            hints->initial_state = NormalState;
            XSetWMHints(display, id, hints);
        }
        XFree(hints);
    }
    // Closing waits for the server, so the hint is there before the window is mapped.
    XCloseDisplay(display);
}

bool waitUntilViewable(const QWidget &window, std::chrono::milliseconds wait)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window.isVisible();
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return window.isVisible();
    const auto id = static_cast<Window>(window.winId());
    // Any map below the root (the window manager's frame) or of the window wakes the wait.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSelectInput(display, id, StructureNotifyMask);
    const QDeadlineTimer deadline(wait);
    bool viewable = false;
    for (;;) {
        XWindowAttributes attributes{};
        viewable = XGetWindowAttributes(display, id, &attributes) != 0
                && attributes.map_state == IsViewable;
        if (viewable || deadline.hasExpired())
            break;
        // Events read with the reply wait in Xlib's queue, not on the socket.
        if (XPending(display) > 0) {
            XEvent event;
            while (XPending(display) > 0)
                XNextEvent(display, &event);
            continue;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(deadline.remainingTime()));
    }
    XCloseDisplay(display);
    return viewable;
}

} // namespace platform
