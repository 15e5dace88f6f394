#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

// The instance's commands, as DDE command strings.
inline constexpr char kInstanceShow[] = "[Show]";
inline constexpr char kInstanceNext[] = "[Next]";
inline constexpr char kInstancePrevious[] = "[Previous]";
inline constexpr char kInstanceQuit[] = "[Quit]";

enum class InstanceCommand {
    Show, // open the window
    Next, // change the wallpaper now
    Previous, // go back to the wallpaper shown before
    Quit, // end the program
};

// The command an EXECUTE to the instance carries: exactly one of the strings above, as
// they are spelt; anything else (another case, spaces, a longer text) is none.
std::optional<InstanceCommand> instanceCommand(QStringView text);

// The DDE command string of a command.
QString instanceCommandText(InstanceCommand command);

} // namespace platform
