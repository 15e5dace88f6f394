#include "shell/keep_on_screen.h"

namespace shell {

QRect keepOnScreen(QRect w, QSize screen, int bottomStrip)
{
    const int usableHeight = screen.height() - bottomStrip;
    if (w.width() > screen.width())
        w.setWidth(screen.width());
    if (w.height() > usableHeight)
        w.setHeight(usableHeight);
    if (w.left() + w.width() > screen.width())
        w.moveLeft(screen.width() - w.width());
    if (w.top() + w.height() > usableHeight)
        w.moveTop(usableHeight - w.height());
    if (w.top() < 0)
        w.moveTop(0);
    if (w.left() < 0)
        w.moveLeft(0);
    return w;
}

} // namespace shell
