#pragma once

class QWidget;

namespace platform {

inline constexpr int HWND_TOPMOST = -1;
inline constexpr int HWND_NOTOPMOST = -2;

// The system's SetWindowPos as the program calls it (SWP_SHOWWINDOW | SWP_NOMOVE |
// SWP_NOSIZE): puts a window into the topmost band (HWND_TOPMOST) or takes it out
// (HWND_NOTOPMOST), keeping its place and size. The window keeps its visibility:
// a hidden window stays hidden and gets the band when it is shown. Other values
// of insertAfter do nothing; false then.
bool SetWindowPos(QWidget &window, int insertAfter);

// Whether the window is in the topmost band.
bool isTopmost(const QWidget &window);

} // namespace platform
