#pragma once

namespace platform {

// The primary screen in the units the window's layout is worked out in: pixels, and
// twips per pixel (1440 / logical DPI, 15 at 96 DPI). Twips are 32-bit: 16 bits overflow on
// screens wider than 2184 pixels.
struct ScreenMetrics
{
    int widthPixels = 0;
    int heightPixels = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;

    int widthTwips() const;
    int heightTwips() const;
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    int toTwipsX(double pixels) const;
    int toTwipsY(double pixels) const;

    static ScreenMetrics primary();
};

} // namespace platform
