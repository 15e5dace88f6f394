#include "shell/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace shell {

KeyPreview::KeyPreview(QWidget &window, Handler handler)
    : QObject(&window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key the control ignores travels on to its parents: it is shown once, where it
    // starts (the focused control, or the window when nothing in it has the focus).
    QWidget *focus = QApplication::focusWidget();
    QWidget *start = focus && focus->window() == &window_ ? focus : &window_;
    if (watched == start)
        handler_(static_cast<QKeyEvent *>(event)->key());
    return false;
}

} // namespace shell
