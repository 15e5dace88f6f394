#pragma once

#include "platform/dde_server.h"
#include "qp/qp_commands.h"
#include "qp/qp_picture.h"
#include "qp/qp_window.h"

#include <QImage>
#include <QObject>

namespace qp {

// The viewer: holds the open picture, shows it, and runs command strings that come
// over DDE (application "QP", topic "System", item "WindowRect").
class Viewer : public QObject
{
public:
    Viewer();

    // Serves DDE; false with error when the socket cannot be made.
    bool serve(QString *error);
    // Shows the window as the window style says (6: minimised without focus).
    void showWindow(int windowStyle);
    // Runs a command string: ACK when every command succeeded, else NACK with the reason
    // of the first failure (the rest are not run).
    platform::DdeOutcome execute(const QString &commands);
    // Opens a picture, turned as asked, and shows it unless the window is iconic (an
    // iconic window shows it once it is restored).
    platform::DdeOutcome open(const QString &path, Rotation rotation);

    const OpenPicture &picture() const { return picture_; }
    ViewerWindow &window() { return window_; }

private:
    platform::DdeOutcome run(const Command &command);
    // Puts the open picture in the window when it is on screen and not iconic.
    bool showWhenVisible(QString *error);

    ViewerWindow window_;
    platform::DdeServer server_;
    OpenPicture picture_;
    bool inWindow_ = false; // the window shows the open picture
};

} // namespace qp
