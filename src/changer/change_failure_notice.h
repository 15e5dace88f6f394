#pragma once

#include <QString>
#include <optional>
#include <set>
#include <utility>

namespace changer {

// Why a change did not put its picture on the desktop.
enum class ChangeFailureCause {
    PictureMissing, // the file is gone
    PictureTooLarge, // the viewer refused its size
    PictureNotOpened, // the viewer could not open it (unreadable, damaged, unknown kind)
    ViewerSilent, // no viewer answered in time
    DesktopRefused, // no desktop took the composed picture
};

struct ChangeFailure
{
    ChangeFailureCause cause = ChangeFailureCause::PictureNotOpened;
    QString reason; // the cause in the user's words
};

// "W×H 画素の絵は大きすぎます。" when the viewer's reason is the picture's size (more pixels or
// memory than it takes); "" for any other reason.
QString pictureTooLargeText(const QString &viewerReason);

// The failure of a picture the viewer did not make the wallpaper, from whether its file
// exists, the link's error number and the viewer's reason.
ChangeFailure viewerFailure(bool fileExists, int linkError, const QString &viewerReason);
// The failure of a desktop that did not take the picture; problem is what the desktop
// said, if anything.
ChangeFailure desktopFailure(const QString &problem);

// What one change did, as far as telling the user goes.
struct ChangeOutcome
{
    QString picture; // the picture's path
    std::optional<ChangeFailure> failure; // none: the picture is on the desktop
    // The status line is in sight: the window is open and not shrunk to its menu bar.
    bool statusLineSeen = false;
};

struct FailureNotice
{
    QString summary;
    QString body;
};

// The failures already told, by picture and cause.
using ToldFailures = std::set<std::pair<QString, ChangeFailureCause>>;

// The desktop notification for a change: only for a failure while the status line is out
// of sight (where it is seen, it says it), and once per picture and cause, which is noted
// in told. A picture that is shown again forgets its failures, so a later one is told.
std::optional<FailureNotice> failureNotice(const ChangeOutcome &outcome, ToldFailures &told);

} // namespace changer
