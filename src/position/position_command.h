#pragma once

#include "position/form3.h"
#include "position/position_geometry.h"

#include <QPointer>
#include <array>
#include <optional>

class QMainWindow;
class QPushButton;
class QRadioButton;
class QWidget;

namespace core {
struct MainState;
}
namespace platform {
class Dialogs;
}
namespace list {
class WallpaperListModel;
}
namespace changer {
class WallpaperApplication;
}

namespace position {

// The button "位置" (Command11) and the position dialog it opens. The dialog is loaded
// at start-up and kept, hidden, for every later opening: each showing sets it up
// afresh, so OK, Cancel and the close box all just hide it. The main window owns it.
class PositionCommand
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the dialog
        platform::Dialogs *dialogs = nullptr; // shows the dialog
        list::WallpaperListModel *listModel = nullptr; // List1's entries
        QWidget *Image1 = nullptr; // hidden: the saved bitmap's size
        std::array<QRadioButton *, 5> Option1{}; // "全体(&T)", "中央(&C)", assigned place,
        // "枠内(&M)", "一面(&Z)": by EntryMode
        QPushButton *Command11 = nullptr; // "位置": the dialog opens beside it
    };

    PositionCommand(core::MainState &state, const Controls &controls,
                    changer::WallpaperApplication &wallpaper);

    // Loads the dialog without showing it (start-up); an opening loads it when needed.
    void Load();
    // With a list and no long operation running: shows the dialog with the stored
    // position. OK stores the new one, gives the selected entries assigned position
    // (Option1(2)) and moves the current wallpaper there; Cancel changes nothing.
    void Command11_Click();
    // Shows the dialog beside the button "位置"; the position OK gave, nothing for Cancel,
    // Escape and the close box.
    std::optional<PositionValues> ask(const PositionValues &values);

    // The stored position (PosModeX, PosX, PosModeY, PosY), owned here.
    void setStoredPosition(const PositionValues &values);

    Form3 *form3() const { return form3_; }

private:
    core::MainState &state_;
    Controls controls_;
    changer::WallpaperApplication &wallpaper_;
    QPointer<Form3> form3_;
};

} // namespace position
