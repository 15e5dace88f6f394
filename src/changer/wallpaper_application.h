#pragma once

#include "changer/decode_hint.h"
#include "platform/desktop/scaled_rect.h"

#include <QString>
#include <array>
#include <optional>

class QMainWindow;
class QRadioButton;
class QTimer;
class QWidget;

namespace core {
struct MainState;
}
namespace shell {
class StatusHelp;
}

namespace changer {

class QpLink;

// The status line's report of a picture the viewer could not open. When the viewer's
// reason is the picture's size (more pixels or memory than it takes), the report says
// so with the size.
QString pictureNotOpenedText(const QString &path, const QString &viewerReason = {});

// The scaling of a CurrentMode: "FIT" and "FILL"; nullopt for the others ("TILE",
// "CENTER"), which the origins place.
std::optional<platform::ScaleMode> scaleModeOf(const QString &currentMode);

// The one routine through which the viewer is driven and a picture becomes the
// wallpaper: the viewer saves the picture as the bitmap in the Windows directory,
// which is then measured, placed and handed to the desktop.
class WallpaperApplication
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: the timer waits while it shows
        QTimer *Timer1 = nullptr; // the change timer
        QWidget *Image1 = nullptr; // hidden: takes the saved bitmap's size
        std::array<QRadioButton *, 5> Option1{}; // "全体(&T)", "中央(&C)", assigned place,
        // "枠内(&M)", "一面(&Z)": by EntryMode
    };

    WallpaperApplication(core::MainState &state, const Controls &controls, QpLink &link,
                         shell::StatusHelp &help);

    // Sends the command to the viewer; "[ChangeWall]" in it (removed from QPCom)
    // asks for the saved bitmap to become the wallpaper. False when the viewer did
    // not carry the command out (the picture could not be opened or saved, or no
    // viewer answered): a change then applies the bitmap of the previous one again.
    bool QPCommand(QString &QPCom);
    // Writes the desktop origins for the picture last measured.
    void WritePlacement();
    // Moves the current wallpaper to the placement now set: the saved bitmap measured,
    // placed at its own size (a fitted or filled one too) and handed to the desktop
    // again, "TileWallpaper" left as it is. False, and
    // the desktop left alone, when there is no bitmap to show yet.
    bool MoveCurrentWallpaper();
    // The menu command "壁紙をはずす": the desktop shows no wallpaper.
    void RemoveWallPaper();
    // The desktop composed again as the registry now describes it (a new "Background"
    // colour): the wallpaper "Wallpaper" names, placed as before; false when no desktop
    // took it.
    bool ShowDesktopAgain();
    // Whether this run has set the desktop (before, the desktop shows its own wallpaper).
    bool desktopSet() const { return desktopSet_; }

    QString savedBitmapPath() const;
    // The reason the viewer gave for the last command it did not carry out.
    QString lastFailure() const { return lastFailure_; }
    // The link's error number for the last command (0 when it was carried out).
    int lastError() const { return lastError_; }
    // Whether a desktop showed the bitmap of the last change ("[ChangeWall]"); false
    // also when there was no bitmap to give it.
    bool desktopTookLastChange() const { return desktopTookLastChange_; }
    // What the desktop said when it last did not take a picture; "" when it said nothing.
    QString desktopProblem() const { return desktopProblem_; }

    // What the picture of a change is saved for, from the entry's mode (the option
    // buttons and CurrentMode), the screens and the assigned position: the viewer
    // decodes no more than that shows.
    DecodeHint decodeHint() const;

private:
    // The hint for a placement the entry's mode does not say (a position given to it).
    DecodeHint decodeHint(DecodeHintInput::Placement placement) const;
    // A saved bitmap made for one view only (a part of its picture, or the picture
    // scaled for a fit or fill) is made again from its picture for the view the hint
    // says; false when it stays as it was.
    bool remakePartialBitmap(const DecodeHint &hint);
    // Sets PictureWidth and PictureHeight (twips) from the saved bitmap: the size of its
    // picture as shown at its own size (the header's, or for a scaled one its trailer's);
    // false when it is missing, unreadable or too large to measure.
    bool measureSavedBitmap();
    // Writes "WallpaperStyle": fit, fill, or none (the origins place the picture).
    void writeWallpaperStyle(std::optional<platform::ScaleMode> scale);
    // Points the desktop at the saved bitmap; false when no desktop showed it.
    bool showSavedBitmap();
    // The wallpaper call with path, noting what the desktop said.
    bool showOnDesktop(const QString &path);

    core::MainState &state_;
    Controls controls_;
    QpLink &link_;
    shell::StatusHelp &help_;
    bool desktopTookLastChange_ = false;
    // This run has set the desktop.
    bool desktopSet_ = false;
    QString lastFailure_;
    int lastError_ = 0;
    QString desktopProblem_;
};

} // namespace changer
