#pragma once

#include <QPoint>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace testing_support {

// Real input through the X server with xdotool; a failure fails the test.
void xdotool(const QStringList &arguments);
// The xdotool words that move the pointer to a point of the screen.
QStringList pointerAt(QPoint global);
// A click of a mouse button at a point of the screen, with keys held down.
void clickAt(QPoint global, const QStringList &modifiers = {}, int button = 1);
QPoint centreOf(const QWidget *widget);

// The tray icon once the tray host shows it, or the window standing in for a tray;
// null while there is none.
QWidget *visibleTrayIcon();
// The right button on the tray icon, then entry in the tray menu. The menu runs its own
// event loop: a timer inside it clicks the entry once it is up. Returns when the menu
// has been dealt with (the entry's handler, and anything modal it shows, included).
void chooseFromTrayMenu(QMenu *menu, QAction *entry);

} // namespace testing_support
