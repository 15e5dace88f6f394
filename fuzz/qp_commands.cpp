// The viewer's command strings, as a DDE client sends them. A string either parses
// whole or has a reason; every path parsed can be sent again and reads the same.
#include "qp/qp_commands.h"

#include "fuzz_support.h"

namespace {

QString quoted(const QString &path)
{
    QString text = path;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    QString error;
    const std::optional<QList<qp::Command>> commands = qp::parseCommands(text, &error);
    if (!commands) {
        fuzz::check(!error.isEmpty(), "a refused string without a reason");
        return 0;
    }
    fuzz::check(!commands->isEmpty(), "a string parsed into no command");
    for (const qp::Command &command : *commands) {
        if (command.verb != qp::Command::Verb::FileOpen)
            continue;
        const QString again
                = u'[' + QStringLiteral("FileOpen(") + quoted(command.path) + u')' + u']';
        const std::optional<QList<qp::Command>> back = qp::parseCommands(again, &error);
        fuzz::check(back && back->size() == 1 && back->first() == command,
                    "a parsed path does not read back");
    }
    return 0;
}
