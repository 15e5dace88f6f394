#pragma once

#include <QString>
#include <QStringList>
#include <span>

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

// Where an option stands in --help and the manual page, and how the parser takes it.
enum class OptionKind {
    InstanceCommand, // an action the running instance carries out
    OtherCommand, // an action this process carries out
    Modifier, // goes with any action (its action is Start)
};

// One option of the command line: the parser reads it and --help and the manual page
// describe it, so a new option is one more row of the table. The texts are UTF-8; a help
// text may hold line breaks.
struct CommandLineOption
{
    const char *name; // "--next"
    const char *alias; // another spelling ("-h"), or nullptr
    const char *value; // the value it needs ("on|off"), or nullptr
    Action action;
    OptionKind kind;
    const char *japanese; // its help text
    const char *english; // the same for the manual page's English section
};

// Every option, in the order --help lists them.
std::span<const CommandLineOption> commandLineOptions();

// The option that asks for the action ("--next"); empty for Start.
QString optionName(Action action);

struct CommandLine
{
    Action action = Action::Start;
    // --user-folder: the per-user folder instead of the current directory.
    bool userFolder = false;
    // --autostart on|off
    bool autostartOn = false;
    // Why the arguments are wrong, in Japanese; empty when they are right.
    QString error;
};

// Reads the arguments after the program's name. No arguments: Start. At most one action;
// --user-folder goes with any of them; an unknown option or a missing or wrong value
// gives error.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace app
