#include "shell/status_help_hover.h"

#include "shell/status_help.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWidget>

namespace shell {

StatusHelpHover::StatusHelpHover(StatusHelp &help) : help_(help) { }

void StatusHelpHover::watch(QWidget *control, core::StatusHelpId messageId, bool onlyWithoutButton)
{
    QList<QWidget *> targets{control};
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        targets.append(area->viewport());
    for (QWidget *target : targets) {
        target->setMouseTracking(true);
        target->installEventFilter(this);
        watched_.insert(target, Entry{messageId, onlyWithoutButton});
    }
    connect(control, &QObject::destroyed, this, [this, targets] {
        for (QWidget *target : targets)
            watched_.remove(target);
    });
}

bool StatusHelpHover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return QObject::eventFilter(watched, event);
    const auto it = watched_.constFind(watched);
    if (it == watched_.constEnd())
        return QObject::eventFilter(watched, event);
    const auto *move = static_cast<QMouseEvent *>(event);
    // A move that a child let pass up is the child's, not this control's.
    const bool overChild
            = static_cast<QWidget *>(watched)->childAt(move->position().toPoint()) != nullptr;
    if (!overChild && !(it->onlyWithoutButton && move->buttons() != Qt::NoButton))
        help_.message(it->messageId);
    return QObject::eventFilter(watched, event);
}

} // namespace shell
