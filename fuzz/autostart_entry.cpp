// The autostart entry's writer: whatever the program's path, the entry is refused or
// reads back, by the desktop entry rules, as the path and "--user-folder" and nothing
// else, with every other line as written.
#include "fuzz_support.h"
#include "platform/autostart.h"

#include <QStringList>
#include <optional>

namespace {

// A string value read back: the escapes \s \n \t \r \\ undone; none for another escape.
std::optional<QString> unescapeValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            text += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case 's':
            text += QLatin1Char(' ');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case '\\':
            text += QLatin1Char('\\');
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

// An Exec value cut into its arguments: separated by spaces, quoted ones in double quotes
// with \" \` \$ \\ escaped, "%%" a percent sign; none for a field code or a broken quote.
std::optional<QStringList> execArguments(const QString &exec)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    qsizetype i = 0;
    while (i < exec.size()) {
        QString argument;
        if (exec[i] == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i == exec.size())
                    return std::nullopt;
                if (exec[i] == QLatin1Char('"'))
                    break;
                if (exec[i] == QLatin1Char('\\')) {
                    if (++i == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i]))
                        return std::nullopt;
                }
                argument += exec[i];
            }
            ++i;
        } else {
            for (; i < exec.size() && exec[i] != QLatin1Char(' '); ++i) {
                if (reserved.contains(exec[i]))
                    return std::nullopt;
                argument += exec[i];
            }
        }
        if (i < exec.size() && exec[i++] != QLatin1Char(' '))
            return std::nullopt;
        arguments << argument;
    }
    for (QString &argument : arguments) {
        QString plain;
        for (qsizetype j = 0; j < argument.size(); ++j) {
            if (argument[j] == QLatin1Char('%')) {
                if (++j == argument.size() || argument[j] != QLatin1Char('%'))
                    return std::nullopt;
            }
            plain += argument[j];
        }
        argument = plain;
    }
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString program = QString::fromUtf8(fuzz::bytes(data, size));
    const std::optional<QString> entry = platform::autostartEntry(program);
    const std::optional<QString> plain = platform::autostartEntry(QStringLiteral("/usr/bin/k"));
    fuzz::check(plain.has_value(), "a plain path is refused");
    if (!entry) {
        bool control = false;
        for (const QChar c : program)
            control = control
                    || (c.category() == QChar::Other_Control
                        && !QStringLiteral("\t\n\r").contains(c));
        fuzz::check(control, "a path without a control character is refused");
        return 0;
    }
    const QStringList lines = entry->split(QLatin1Char('\n'));
    const QStringList plainLines = plain->split(QLatin1Char('\n'));
    fuzz::check(lines.size() == plainLines.size(), "the path adds or takes lines");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const QChar c : lines[i])
            fuzz::check(c.category() != QChar::Other_Control, "a control character stands raw");
        if (!lines[i].startsWith(QLatin1String("Exec="))) {
            fuzz::check(lines[i] == plainLines[i], "a line besides Exec changed");
            continue;
        }
        const std::optional<QString> exec = unescapeValue(lines[i].mid(5));
        fuzz::check(exec.has_value(), "the Exec value has a broken escape");
        const std::optional<QStringList> arguments = execArguments(*exec);
        fuzz::check(arguments.has_value(), "the Exec value does not split into arguments");
        fuzz::check(*arguments == QStringList{program, QStringLiteral("--user-folder")},
                    "the Exec value reads back as other arguments");
    }
    return 0;
}
