#include "platform/instance_command.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<InstanceCommand, const char *>, 4> kCommands{{
        {InstanceCommand::Show, kInstanceShow},
        {InstanceCommand::Next, kInstanceNext},
        {InstanceCommand::Previous, kInstancePrevious},
        {InstanceCommand::Quit, kInstanceQuit},
}};

} // namespace

std::optional<InstanceCommand> instanceCommand(QStringView text)
{
    for (const auto &[command, spelling] : kCommands) {
        if (text == QLatin1String(spelling))
            return command;
    }
    return std::nullopt;
}

QString instanceCommandText(InstanceCommand command)
{
    for (const auto &[known, spelling] : kCommands) {
        if (known == command)
            return QString::fromLatin1(spelling);
    }
    return {};
}

} // namespace platform
