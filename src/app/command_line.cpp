#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app {

namespace {

constexpr std::array<std::pair<const char *, Action>, 7> kActions{{
        {"--help", Action::Help},
        {"--version", Action::Version},
        {"--next", Action::Next},
        {"--previous", Action::Previous},
        {"--show", Action::Show},
        {"--quit", Action::Quit},
        {"--autostart", Action::Autostart},
}};

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool actionGiven = false;
    const auto fail = [&line](const QString &why) {
        line.error = why;
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        QString value;
        bool hasValue = false;
        if (const qsizetype equals = argument.indexOf(QLatin1Char('='));
            argument.startsWith(QLatin1String("--")) && equals > 0) {
            value = argument.mid(equals + 1);
            argument.truncate(equals);
            hasValue = true;
        }
        if (argument == QLatin1String("-h"))
            argument = QStringLiteral("--help");
        if (argument == QLatin1String("--user-folder") && !hasValue) {
            line.userFolder = true;
            continue;
        }
        const auto known = std::find_if(kActions.begin(), kActions.end(), [&](const auto &a) {
            return argument == QLatin1String(a.first);
        });
        if (known == kActions.end())
            return fail(QStringLiteral("unknown option: %1").arg(arguments.at(i)));
        if (actionGiven)
            return fail(QStringLiteral("only one of --help, --version, --next, --previous, --show, "
                                       "--quit and --autostart at a time"));
        actionGiven = true;
        line.action = known->second;
        if (line.action != Action::Autostart) {
            if (hasValue)
                return fail(QStringLiteral("%1 takes no value").arg(argument));
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("--autostart needs on or off"));
            value = arguments.at(++i);
        }
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return fail(QStringLiteral("--autostart needs on or off, not \"%1\"").arg(value));
        line.autostartOn = value == QLatin1String("on");
    }
    return line;
}

QString usageText()
{
    return QStringLiteral(
            "Usage: kaleidon [--user-folder] [COMMAND]\n"
            "\n"
            "Without a command Kaleidon starts in the notification area, keeping its settings,\n"
            "lists and launch counter in the current directory. When it already runs there,\n"
            "the running one opens its window instead.\n"
            "\n"
            "Commands for the running Kaleidon (the one of the current directory, else the one\n"
            "of the per-user folder); each returns when done:\n"
            "  --next            change the wallpaper now (the tray icon's left click)\n"
            "  --previous        go back to the wallpaper before (\"前の壁紙\")\n"
            "  --show            open the window (\"プロパティ\")\n"
            "  --quit            quit, giving the desktop back and writing the settings\n"
            "                    (\"Kaleidonの終了\")\n"
            "\n"
            "Other commands:\n"
            "  --autostart on|off  start Kaleidon at login (in the per-user folder), or not\n"
            "  --version         the version, and where the viewer and the help file are\n"
            "  -h, --help        this text\n"
            "\n"
            "Options:\n"
            "  --user-folder     use the per-user folder\n"
            "                    (${XDG_DATA_HOME:-~/.local/share}/kaleidon/files)\n"
            "                    instead of the current directory\n"
            "\n"
            "Exit status: 0 done; 1 the command failed or no Kaleidon runs; 2 wrong arguments.\n");
}

} // namespace app
