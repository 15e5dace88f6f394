#pragma once

#include "platform/desktop/compose.h"
#include "platform/desktop/files.h"
#include "platform/desktop/monitors.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

namespace platform {

class BitmapRows;

// The desktop to show: the registry's layout and the picture, composed on demand for
// whatever a desktop backend takes (the X root, one picture for all monitors, one per
// monitor). Each monitor shows the desktop a single screen of its size would show, so
// the registry's layout, worked out for one screen, holds on every monitor.
class DesktopScene
{
public:
    // picture may be nullptr (the colour alone); primary is the screen the origins
    // were worked out for.
    DesktopScene(const DesktopLayout &layout, BitmapRows *picture, QSize primary);

    // The canvas (in desktop pixels) with each monitor inside it composed at its own
    // size and place, the background colour elsewhere. False when the canvas cannot be
    // made; a picture that fails to read leaves the colour alone (see pictureFailed).
    bool compose(const QRect &canvas, const std::vector<DesktopMonitor> &monitors, QImage &out);

    // One monitor's picture.
    bool composeMonitor(const DesktopMonitor &monitor, QImage &out);

    // True once reading the picture has failed.
    bool pictureFailed() const { return pictureFailed_; }

    // Where backends that hand over files write this scene's pictures.
    DesktopFiles &files() { return files_; }

private:
    DesktopLayout layoutFor(QSize monitor) const;

    DesktopLayout layout_;
    BitmapRows *picture_;
    QSize primary_;
    bool pictureFailed_ = false;
    DesktopFiles files_;
};

// The size of the primary screen, which the registry's origins are worked out for.
QSize primaryScreenSize();

} // namespace platform
