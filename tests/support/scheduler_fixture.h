#pragma once

#include "support/form1_fixture.h"

#include <QColor>
#include <QStringList>

namespace changer {
class Scheduler;
}

namespace testing_support {

// A main window started with a list of flat-coloured pictures and chosen settings,
// for the scheduler, tray and shutdown tests.
class SchedulerFixture : public Form1Test
{
protected:
    // The colour of picture i.
    static QColor colour(int i);
    // Writes p<i>.png (16 x 16, colour(i)) for i < count; returns list-file lines with
    // the given mode and rotation letters ("TN", "CL", ...).
    QStringList pictureLines(int count, const QString &letters = QStringLiteral("TN"));
    // Settings lines: manual or timed mode, Text3 and the unit; random, change at
    // start-up off, no random rotation.
    static QStringList settings(bool timed, const QString &count, bool seconds);
    // Writes the default list file and the settings, then starts.
    void startWith(const QStringList &listLines, const QStringList &settingsLines);

    changer::Scheduler &scheduler();
    // Chooses the unit as the user does: Combo1's choice takes effect on a focus change.
    void chooseUnit(bool seconds);
    // The countdown line of the tray menu.
    QString countdown();

    // The colour in the middle of the composed desktop; invalid when there is none.
    QColor desktopColour() const;
    bool starred(int row);
    // Viewers whose DDE socket is published.
    static int viewerCount();
};

} // namespace testing_support
