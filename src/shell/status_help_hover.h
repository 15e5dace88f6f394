#pragma once

#include "core/status_help_id.h"

#include <QHash>
#include <QObject>
#include <cstdint>

class QWidget;

namespace shell {

class StatusHelp;

// The controls' MouseMove handlers of the status help line: moving the mouse over a
// watched control asks for its help number. Lists and other scrolled boxes get the
// moves on their viewport, so that is watched for them.
class StatusHelpHover : public QObject
{
    Q_OBJECT
public:
    explicit StatusHelpHover(StatusHelp &help);

    // With onlyWithoutButton, moves while a mouse button is held do not ask (they drag).
    void watch(QWidget *control, core::StatusHelpId messageId, bool onlyWithoutButton = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        core::StatusHelpId messageId = core::StatusHelpId::Blank;
        bool onlyWithoutButton = false;
    };

    StatusHelp &help_;
    QHash<const QObject *, Entry> watched_;
};

} // namespace shell
