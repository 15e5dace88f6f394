#pragma once

#include <chrono>

class QWidget;

namespace platform {

// Whether a window manager runs on the X display (one that can minimise windows).
// True off X, where minimising is the platform's own business.
bool windowManagerRunning();

// Minimises a window; without a window manager, which cannot iconify it, hides it,
// so it does not cover the desktop.
void showIconic(QWidget &window);

// Before a hidden window is shown again: its WM_HINTS ask for a normal window. Minimising
// writes the iconic start state there; when the window manager's withdrawal of the
// hidden window reaches the toolkit first, the window counts as normal again, the hint
// stays, and the window manager would map the window iconic.
void clearIconicStart(const QWidget &window);

// Waits until a shown window is on the screen, which the window manager decides in its
// own time; at most wait. Off X: whether the window is visible.
bool waitUntilViewable(const QWidget &window, std::chrono::milliseconds wait);

} // namespace platform
