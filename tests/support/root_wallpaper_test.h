#pragma once

#include "support/test_environment.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <optional>

// Xlib last: its macros (None, Status) break the headers of Qt and the program.
#include "support/x11_desktop_test.h"

namespace testing_support {

// What a command of the program left when it ended.
struct Finished
{
    int exitCode = -1; // -1 when it crashed or did not end
    QString out;
    QString err;
};

// One command to its end, run in the folder.
Finished runToEnd(const QString &program, const QStringList &arguments, const QString &folder);

// Waits until the started program serves other starts and commands.
bool waitUntilServing(const QProcess &process);

// For e2e tests that run the real program against the root window of the X server on
// $DISPLAY, through the x11 desktop backend.
class RootWallpaperTest : public X11DesktopTest<KaleidonTest>
{
protected:
    // The desktop's own wallpaper before the program starts.
    static constexpr QRgb kOwnWallpaper = 0xff304050;

    // The program's output goes to the test's own unless a test sets another channel mode.
    void SetUp() override;
    // Ends the program if it still runs and the viewers it started, and takes the own
    // wallpaper away again.
    void TearDown() override;

    // Starts the program (the built kaleidon unless another is given) in the folder and
    // waits until it runs.
    void startProgram(const QString &folder, const QStringList &arguments = {},
                      const QString &program = QString());
    // Kills the program if it still runs.
    void stopProgram();
    // A list of pictures of the colours (p0.png… in the work folder) in the folder, with
    // a launch counter past the first start.
    void writeFolder(const QString &folder, const QList<QRgb> &colours);
    // No stored wallpaper, and kOwnWallpaper shown on the root as another setter shows it.
    void showOwnWallpaper();
    // The middle pixel of the root wallpaper; empty when there is none.
    std::optional<QRgb> rootMiddle();

    QProcess kaleidon_;
    Pixmap ownPixmap_ = 0;
};

} // namespace testing_support
