#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What one run of the program does.
enum class Action {
    Start, // no command: the program itself, as always
    Help,
    Version,
    Next, // the running instance changes the wallpaper (the tray icon's left click)
    Previous, // the running instance goes back to the wallpaper before ("前の壁紙")
    Show, // the running instance opens its window ("プロパティ")
    Quit, // the running instance quits ("Kaleidonの終了")
    Autostart, // start at login on or off
};

struct CommandLine
{
    Action action = Action::Start;
    // --user-folder: the per-user folder instead of the current directory.
    bool userFolder = false;
    // --autostart on|off
    bool autostartOn = false;
    // Why the arguments are wrong; empty when they are right.
    QString error;
};

// Reads the arguments after the program's name. No arguments: Start. At most one action;
// --user-folder goes with any of them; an unknown option or a missing or wrong value
// gives error.
CommandLine parseCommandLine(const QStringList &arguments);

// The text of --help.
QString usageText();

} // namespace app
