#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace platform {
class Dialogs;
}

namespace changer {

class WallpaperApplication;

// "R G B" in decimal, as the registry's "Background" value holds the desktop's colour.
QString backgroundColourText(const QColor &colour);
// The desktop's colour as the registry holds it; the desktop's teal when it holds none
// that reads as a colour.
QColor storedBackgroundColour();

// "背景色の設定" in "ｵﾌﾟｼｮﾝ": the colour around centred and placed pictures, chosen in the
// colour dialog "背景色", stored as "Background" and shown on the desktop at once. Before
// this run has set the desktop, it waits for the next change (the status line says so).
void mnuBackgroundColor_Click(QWidget *window, platform::Dialogs &dialogs,
                              WallpaperApplication &wallpaper, QLabel *Label2);

} // namespace changer
