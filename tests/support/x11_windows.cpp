#include "support/x11_windows.h"

namespace testing_support {

namespace {

void collectNames(Display *d, Window window, QStringList &names)
{
    XWindowAttributes attributes = {};
    if (window != DefaultRootWindow(d) && XGetWindowAttributes(d, window, &attributes)
        && attributes.map_state == IsViewable) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                               &data)
                    == Success
            && data) {
            names << QString::fromUtf8(reinterpret_cast<const char *>(data),
                                       static_cast<qsizetype>(count));
            XFree(data);
        }
    }
    Window rootReturn = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, window, &rootReturn, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            collectNames(d, children[i], names);
        if (children)
            XFree(children);
    }
}

} // namespace

QStringList viewableWindowNames(Display *display)
{
    QStringList names;
    collectNames(display, DefaultRootWindow(display), names);
    return names;
}

} // namespace testing_support
