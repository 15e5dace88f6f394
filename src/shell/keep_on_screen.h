#pragma once

#include <QRect>
#include <QSize>

namespace shell {

// Pulls a window rectangle onto the screen, keeping a strip at the bottom free
// (the task bar's place): too wide or too tall shrinks it, past the right or
// bottom edge moves it back, a negative left or top becomes 0.
QRect keepOnScreen(QRect window, QSize screen, int bottomStrip);

} // namespace shell
