#pragma once

#include "support/desktop_sessions.h"

#include <QString>

namespace testing_support {

// The real Plasma shell on the X server of $DISPLAY with software rendering, on the
// buses that $DBUS_SESSION_BUS_ADDRESS and $DBUS_SYSTEM_BUS_ADDRESS name and with the
// test's HOME and XDG folders. Its own messages go to a log file.
class PlasmaShell
{
public:
    // Starts the shell and waits until it has a desktop. Returns why it could not start,
    // else an empty text.
    QString start(const QString &logFile);
    // What a desktop script printed; empty when the shell refused it.
    QString evaluate(const QString &script) const;

private:
    ChildProcess shell_;
};

} // namespace testing_support
