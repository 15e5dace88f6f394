#include "app/command_line.h"
#include "app/command_line_help.h"
#include "app/program_runs.h"

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine line = app::parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "kaleidon: %s\n使い方は kaleidon --help で見られます。\n",
                     line.error.toLocal8Bit().constData());
        return 2;
    }
    switch (line.action) {
    case app::Action::Start:
        return app::runProgram(argc, argv, line);
    case app::Action::Help:
        std::fputs(app::usageText().toLocal8Bit().constData(), stdout);
        return 0;
    case app::Action::Version:
        return app::runVersion(argc, argv);
    case app::Action::Autostart:
        return app::runAutostart(argc, argv, line);
    case app::Action::Next:
    case app::Action::Previous:
    case app::Action::Show:
    case app::Action::Quit:
        return app::runInstanceCommand(argc, argv, line);
    }
    return 2;
}
