#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {

int nearest(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

int ScreenMetrics::widthTwips() const
{
    return nearest(widthPixels * twipsPerPixelX);
}

int ScreenMetrics::heightTwips() const
{
    return nearest(heightPixels * twipsPerPixelY);
}

int ScreenMetrics::toPixelsX(double twips) const
{
    return nearest(twips / twipsPerPixelX);
}

int ScreenMetrics::toPixelsY(double twips) const
{
    return nearest(twips / twipsPerPixelY);
}

int ScreenMetrics::toTwipsX(double pixels) const
{
    return nearest(pixels * twipsPerPixelX);
}

int ScreenMetrics::toTwipsY(double pixels) const
{
    return nearest(pixels * twipsPerPixelY);
}

ScreenMetrics ScreenMetrics::primary()
{
    ScreenMetrics m;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return m;
    m.widthPixels = screen->geometry().width();
    m.heightPixels = screen->geometry().height();
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    if (dpiX > 0)
        m.twipsPerPixelX = 1440.0 / dpiX;
    if (dpiY > 0)
        m.twipsPerPixelY = 1440.0 / dpiY;
    return m;
}

} // namespace platform
