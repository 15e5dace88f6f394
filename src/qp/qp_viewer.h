#pragma once

#include "platform/dde_server.h"
#include "qp/qp_commands.h"
#include "qp/qp_picture.h"
#include "qp/qp_window.h"

#include <QImage>
#include <QObject>
#include <memory>

namespace qp {

// The viewer: holds the open picture, shows it, and runs command strings that come
// over DDE (application "QP", topic "System", item "WindowRect"). Its window is made
// when first needed.
class Viewer : public QObject
{
public:
    Viewer();
    ~Viewer() override;

    // Serves DDE; false with error when the socket cannot be made.
    bool serve(QString *error);
    // Shows the window as the window style says (6: minimised without focus).
    void showWindow(int windowStyle);
    // As showWindow, but a window minimised without focus is made only after the
    // commands of the first moment have run: a viewer started for a hidden save and
    // quit after it never spends its start on a window.
    void showWindowSoon(int windowStyle);
    // Runs a command string: ACK when every command succeeded, else NACK with the reason
    // of the first failure (the rest are not run). A SaveFor in it holds for the
    // picture the string opens after it, up to the string's end.
    platform::DdeOutcome execute(const QString &commands);
    // Opens a picture, turned as asked, and shows it unless the window is iconic (an
    // iconic window shows it once it is restored).
    platform::DdeOutcome open(const QString &path, Rotation rotation, const SaveHint &hint = {});

    const OpenPicture &picture() const { return picture_; }
    // The window, made now when it was not yet.
    ViewerWindow &window();

private:
    platform::DdeOutcome run(const Command &command);
    // Puts the open picture in the window when it is on screen and not iconic.
    bool showWhenVisible(QString *error);

    std::unique_ptr<ViewerWindow> window_;
    // A minimised window is to be made soon (showWindowSoon).
    bool windowComing_ = false;
    platform::DdeServer server_;
    OpenPicture picture_;
    bool inWindow_ = false; // the window shows the open picture
    SaveHint hint_; // from SaveFor, for the rest of the string under way
};

} // namespace qp
