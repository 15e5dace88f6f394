#pragma once

#include <QString>
#include <optional>

class QAction;

namespace core {
struct MainState;
}

namespace shell {

// The entries that remove the current picture from the list: the tray's mnuCommand2
// ("<file name>をﾘｽﾄからはずす") with its separator mnuTrayHighfun4, the menu bar's
// mnuRemoveItemButton, and the flag RemoveMenuShown that they follow.
class RemoveMenu
{
public:
    struct Entries
    {
        QAction *mnuCommand2 = nullptr; // "…をﾘｽﾄからはずす" in the tray menu
        QAction *mnuTrayHighfun4 = nullptr; // its separator
        QAction *mnuRemoveItemButton = nullptr; // "ﾘｽﾄから削除" in the compact menu bar
    };

    RemoveMenu(core::MainState &state, const Entries &entries);

    // With the current picture's file name: the tray entry names it and shows with its
    // separator, and the flag is set (the menu bar's entry shows by the flag when its
    // "次の壁紙" is pressed). Without one: all three hide and the flag is cleared.
    void SetRemoveMenu(const std::optional<QString> &fileName);

private:
    core::MainState &state_;
    Entries entries_;
};

} // namespace shell
