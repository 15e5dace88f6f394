#pragma once

#include "position/form3.h"
#include "position/position_geometry.h"

#include <QPointer>
#include <optional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core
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
    PositionCommand(core::MainState &state, core::Form1Controls &controls,
                    changer::WallpaperApplication &wallpaper);

    // Loads the dialog without showing it (start-up); an opening loads it when needed.
    void Load();
    // With a list and no long operation running: shows the dialog with the stored
    // position. OK stores the new one, gives the selected entries assigned position
    // (Option1(2)) and moves the current wallpaper there; Cancel changes nothing.
    void Command11_Click();
    // Shows the dialog centred on the screen; the position OK gave, nothing for Cancel,
    // Escape and the close box.
    std::optional<PositionValues> ask(const PositionValues &values);

    Form3 *form3() const { return form3_; }

private:
    core::MainState &state_;
    core::Form1Controls &controls_;
    changer::WallpaperApplication &wallpaper_;
    QPointer<Form3> form3_;
};

} // namespace position
