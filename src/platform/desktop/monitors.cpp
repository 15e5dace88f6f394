#include "platform/desktop/monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {

int centring(int screen, int picture)
{
    return static_cast<int>(std::nearbyint((static_cast<double>(screen) - picture) / 2));
}

} // namespace

std::vector<DesktopMonitor> screenMonitors()
{
    std::vector<DesktopMonitor> monitors;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.push_back({screen->name(), screen->geometry(), screen == primary});
    return monitors;
}

QRect spanningRect(const std::vector<DesktopMonitor> &monitors)
{
    QRect all;
    for (const DesktopMonitor &m : monitors)
        all = all.united(m.rect);
    return all;
}

const DesktopMonitor *primaryMonitor(const std::vector<DesktopMonitor> &monitors)
{
    for (const DesktopMonitor &m : monitors)
        if (m.primary)
            return &m;
    return monitors.empty() ? nullptr : &monitors.front();
}

std::optional<int> monitorOrigin(std::optional<int> origin, int primaryExtent, int monitorExtent,
                                 int pictureExtent)
{
    if (origin && *origin == centring(primaryExtent, pictureExtent))
        return centring(monitorExtent, pictureExtent);
    return origin;
}

} // namespace platform
