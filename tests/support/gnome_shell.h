#pragma once

#include "support/desktop_sessions.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace testing_support {

// The real GNOME Shell, headless on Wayland with software rendering and one virtual
// monitor per size, on the buses that
// $DBUS_SESSION_BUS_ADDRESS and $DBUS_SYSTEM_BUS_ADDRESS name and with the test's HOME
// and XDG folders. Its own messages go to a log file.
class HeadlessGnomeShell
{
public:
    // Starts the shell and waits until it has started up, with the overview it starts in
    // and any message banner hidden. Returns why it could not start, else an empty text.
    QString start(const QList<QSize> &monitors, const QString &logFile);
    // A script run in the shell; the shell's answer, "(true, 'RESULT')" when it ran.
    QString eval(const QString &script) const;
    // Where the shell placed its monitors, the primary first.
    QList<QRect> monitors() const;
    // The shell's own screenshot of every monitor, written to file; null when none came.
    QImage screenshot(const QString &file) const;

private:
    ChildProcess shell_;
};

} // namespace testing_support
