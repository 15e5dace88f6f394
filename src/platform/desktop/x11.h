#pragma once

#include "platform/desktop/backend.h"
#include "platform/desktop/monitors.h"

#include <QImage>
#include <QSize>
#include <memory>
#include <vector>

struct _XDisplay;

namespace platform {

// The X root window's background pixmap, composed per RandR monitor.
std::unique_ptr<DesktopBackend> makeX11Backend(const RegistryStore &);

// A connection of its own to the X server, used once to set the root window's
// background by the root-pixmap convention.
class X11Desktop
{
public:
    // nullptr when no X display answers.
    static std::unique_ptr<X11Desktop> connect();
    ~X11Desktop();
    X11Desktop(const X11Desktop &) = delete;
    X11Desktop &operator=(const X11Desktop &) = delete;

    QSize rootSize() const;
    // The monitors RandR lists, the primary marked; the whole root when it lists none.
    std::vector<DesktopMonitor> monitors() const;

    // Makes the picture (the root's size) the root background: frees the pixmap this
    // program set before (never another program's, nor another Kaleidon's), publishes
    // the new one in _XROOTPMAP_ID and ESETROOT_PMAP_ID, keeps it past this connection
    // and closes the connection. X errors are caught and reported as false.
    bool setRootBackground(QImage picture);

    // The root pixmap properties now ("_XROOTPMAP_ID", "ESETROOT_PMAP_ID"), to be given
    // back; with no pixmap, the root's background pixel too ("background"). A pixmap this
    // program left there in an earlier session becomes the desktop's own: no later
    // change frees it.
    DesktopSetting keep();
    // True while the root shows the pixmap this program set.
    bool showsKaleidon() const;
    // Puts kept properties and their pixmap back as the root background (or the kept
    // background pixel when there was no pixmap) and frees this program's pixmap. False
    // when the kept pixmap no longer exists or an X error occurs.
    bool giveBack(const DesktopSetting &setting);

private:
    struct Closer
    {
        void operator()(_XDisplay *display) const;
    };
    explicit X11Desktop(_XDisplay *display);

    std::unique_ptr<_XDisplay, Closer> display_;
};

} // namespace platform
