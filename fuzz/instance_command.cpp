// The instance's side of the link: what a peer sends, cut into messages, and each
// EXECUTE read as a command. A command is recognised only as it is spelt, and every
// recognised one is spelt back the same.
#include "platform/instance_command.h"

#include "fuzz_support.h"
#include "platform/dde_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::DdeFrameReader reader;
    reader.append(fuzz::bytes(data, size).toByteArray());
    QString message;
    while (reader.next(&message) == platform::DdeFrameReader::Status::Message) {
        const platform::DdeMessage parts = platform::splitDdeMessage(message);
        if (parts.verb != QLatin1String("EXECUTE"))
            continue;
        const std::optional<platform::InstanceCommand> command
                = platform::instanceCommand(parts.argument);
        if (command) {
            fuzz::check(platform::instanceCommandText(*command) == parts.argument,
                        "a command is recognised from another spelling");
        }
        for (const auto known :
             {platform::InstanceCommand::Show, platform::InstanceCommand::Next,
              platform::InstanceCommand::Previous, platform::InstanceCommand::Quit}) {
            fuzz::check((platform::instanceCommandText(known) == parts.argument)
                                == (command == known),
                        "a command is not recognised from its own spelling");
        }
    }
    return 0;
}
