#pragma once

#include <QImage>
#include <QSize>
#include <memory>

struct _XDisplay;

namespace platform {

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

    // Makes the picture (the root's size) the root background: frees the previous
    // setter's pixmap, publishes the new one in _XROOTPMAP_ID and ESETROOT_PMAP_ID,
    // keeps it past this connection and closes the connection. X errors are caught
    // and reported as false.
    bool setRootBackground(QImage picture);

private:
    struct Closer
    {
        void operator()(_XDisplay *display) const;
    };
    explicit X11Desktop(_XDisplay *display);

    std::unique_ptr<_XDisplay, Closer> display_;
};

} // namespace platform
