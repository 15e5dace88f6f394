#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

// One monitor of the desktop: its name as the display server gives it and its place
// in desktop pixels.
struct DesktopMonitor
{
    QString name;
    QRect rect;
    bool primary = false;
};

// The monitors of the display the program runs on (Qt's screens), the primary marked.
std::vector<DesktopMonitor> screenMonitors();

// The smallest rectangle that holds every monitor.
QRect spanningRect(const std::vector<DesktopMonitor> &monitors);

// The primary monitor, else the first; nullptr when there is none.
const DesktopMonitor *primaryMonitor(const std::vector<DesktopMonitor> &monitors);

// One axis of the picture's origin on a monitor. The origins are worked out for the
// primary screen: one that centres the picture there (as every tiled and centred entry
// has) centres it on this monitor too; any other (an assigned position) counts from the
// monitor's own top-left corner. nullopt stays nullopt.
std::optional<int> monitorOrigin(std::optional<int> origin, int primaryExtent, int monitorExtent,
                                 int pictureExtent);

} // namespace platform
