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

    // Makes the picture (the root's size) the root background: frees the pixmap
    // Kaleidon set before (never another program's), publishes the new one in
    // _XROOTPMAP_ID and ESETROOT_PMAP_ID and marks it as Kaleidon's in
    // _KALEIDON_PMAP_ID, keeps it past this connection and closes the connection.
    // X errors are caught and reported as false.
    bool setRootBackground(QImage picture);

    // The root pixmap properties now ("_XROOTPMAP_ID", "ESETROOT_PMAP_ID"), to be given
    // back. A pixmap an earlier run of Kaleidon left there becomes the desktop's own:
    // its mark goes, so no later change frees it.
    DesktopSetting keep();
    // True while the root shows the pixmap Kaleidon set.
    bool showsKaleidon() const;
    // Puts kept properties and their pixmap back as the root background and frees
    // Kaleidon's. False when the kept pixmap no longer exists or an X error occurs.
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
