#pragma once

#include "support/desktop_pixels.h"
#include "support/desktop_screenshots.h"
#include "support/desktop_sessions.h"
#include "support/private_system_bus.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

namespace testing_support {

// The picture the user had on the desktop before Kaleidon: plain green.
constexpr QRgb kUserPicture = 0xff20a040;

// For e2e tests that run the real program against a real desktop shell: a session bus (its
// log, with its services' messages, session-bus.log in the work folder)
// and a system bus of the test's own, the desktop backend left to "auto" (the shell on
// the bus names the desktop) and the background colour kDesktopBackground.
class ShellDesktopTest : public RootWallpaperTest
{
protected:
    void SetUp() override;

    // An X server of the test's own ($DISPLAY while the test runs) split into these
    // monitors, for the program (and a desktop that draws on X), and a connection to it.
    void startDisplay(const QList<QRect> &monitors);
    // What that X server's screen shows now.
    QImage screenPixels();
    // Waits until the screen shows the colour at p; the last look in shown.
    bool screenShowsSoon(QPoint p, QRgb colour, QImage &shown);
    // The screen once it has stopped changing (a desktop may fade a new picture in): two
    // looks a moment apart the same.
    QImage settledScreen();
    // The user's own picture (kUserPicture, 64x64) written to the work folder.
    QString writeUserPicture();
    // The program started in the work folder with a list of these entries (list-file
    // lines such as "CN path") and settings of an earlier start, served when this
    // returns. It starts on the first entry without showing it: the first --next shows
    // the second.
    void startProgramWith(const QStringList &lines);
    // The program started as above with a tiled entry (tile_) and a centred one, a 100x60
    // picture of centredColour: the first --next shows the centred entry, the next the tiled.
    void startWithTiledAndCentred(QRgb centredColour);
    // A command (--next, --quit…) to the running program, which must succeed.
    void command(const QString &option);
    // The program's --quit, and its end.
    void quitProgram();

    PrivateSessionBus sessionBus_;
    PrivateSystemBus systemBus_;
    PrivateXServer display_;
    DisplayPtr screen_;
    QSize screenSize_;
    // The tiled entry's picture: each pixel's colour tells where in it the pixel lies.
    const QImage tile_ = coordinatePicture(40, 30);
};

} // namespace testing_support
