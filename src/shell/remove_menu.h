#pragma once

#include <QString>
#include <optional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace shell {

// The entries that remove the current picture from the list: the tray's mnuCommand2
// ("<file name>をﾘｽﾄからはずす") with its separator mnuTrayHighfun4, the menu bar's
// mnuRemoveItemButton, and the flag RemoveMenuShown that they follow.
// With the current picture's file name: the tray entry names it and shows with its
// separator, and the flag is set (the menu bar's entry shows by the flag when its
// "次の壁紙" is pressed). Without one: all three hide and the flag is cleared.
void SetRemoveMenu(core::Form1Controls &controls, core::MainState &state,
                   const std::optional<QString> &fileName);

} // namespace shell
