#pragma once

#include <QStringList>

// Xlib last: its macros (None, Status) break the headers of Qt and the program.
#include "support/x11_root.h"

namespace testing_support {

// The titles (_NET_WM_NAME) of the windows on the screen (viewable), anywhere in the tree
// below the root: the program's windows and message boxes as the user sees them. Call it
// while an XErrorCounter lives: a window may go away while it is looked at.
QStringList viewableWindowNames(Display *display);

} // namespace testing_support
