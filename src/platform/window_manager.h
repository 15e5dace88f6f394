#pragma once

class QWidget;

namespace platform {

// Whether a window manager runs on the X display (one that can minimise windows).
// True off X, where minimising is the platform's own business.
bool windowManagerRunning();

// Minimises a window; without a window manager, which cannot iconify it, hides it,
// so it does not cover the desktop.
void showIconic(QWidget &window);

} // namespace platform
