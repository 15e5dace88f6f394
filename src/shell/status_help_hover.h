#pragma once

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
    void watch(QWidget *control, int16_t messageId, bool onlyWithoutButton = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        int16_t messageId = 0;
        bool onlyWithoutButton = false;
    };

    StatusHelp &help_;
    QHash<const QObject *, Entry> watched_;
};

} // namespace shell
