#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QMainWindow;

namespace testing_support {

// A control of the main window as the user sees it: its system name and where it
// stands in the client area.
struct ShownControl
{
    QString name;
    QRect rect;
};

// Every shown control of the main window that shows something (containers apart),
// in client coordinates; a label counts as the lines its text takes.
QList<ShownControl> shownControls(const QMainWindow &window);

// Names of the shown buttons, option buttons and check boxes whose caption is cut.
QStringList cutCaptions(const QMainWindow &window);

} // namespace testing_support
