#include "qp/qp_commands.h"

#include <optional>

namespace qp {

namespace {

struct Argument
{
    QString text;
    bool quoted = false;
};

struct Call
{
    QString name;
    QList<Argument> arguments;
};

bool isWordChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// A strict reader of the command grammar; the position only moves forward.
class Scanner
{
public:
    explicit Scanner(const QString &text) : text_(text) { }

    bool atEnd() const { return pos_ >= text_.size(); }
    bool accept(QChar c)
    {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    bool peek(QChar c) const { return !atEnd() && text_[pos_] == c; }

    std::optional<Call> call(QString *error)
    {
        Call result;
        result.name = word();
        if (result.name.isEmpty())
            return fail(error, QStringLiteral("command name expected"));
        if (!accept(QLatin1Char('(')))
            return fail(error, QStringLiteral("\"(\" expected after %1").arg(result.name));
        if (accept(QLatin1Char(')')))
            return result;
        do {
            Argument argument;
            if (peek(QLatin1Char('"'))) {
                if (!quoted(&argument.text))
                    return fail(error, QStringLiteral("unterminated quoted argument"));
                argument.quoted = true;
            } else {
                const bool negative = accept(QLatin1Char('-'));
                argument.text = word();
                if (negative && !argument.text.isEmpty())
                    argument.text.prepend(QLatin1Char('-'));
                if (argument.text.isEmpty())
                    return fail(error, QStringLiteral("argument expected in %1").arg(result.name));
            }
            result.arguments.append(argument);
        } while (accept(QLatin1Char(',')));
        if (!accept(QLatin1Char(')')))
            return fail(error, QStringLiteral("\")\" expected in %1").arg(result.name));
        return result;
    }

    qsizetype position() const { return pos_; }

private:
    QString word()
    {
        const qsizetype start = pos_;
        while (!atEnd() && isWordChar(text_[pos_]))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    bool quoted(QString *out)
    {
        ++pos_; // opening quote
        while (!atEnd()) {
            // A quote ends the string, unless it is doubled: then it stands for one.
            const QChar c = text_[pos_++];
            if (c != QLatin1Char('"') || accept(QLatin1Char('"')))
                out->append(c);
            else
                return true;
        }
        return false;
    }

    static std::optional<Call> fail(QString *error, const QString &why)
    {
        *error = why;
        return std::nullopt;
    }

    const QString &text_;
    qsizetype pos_ = 0;
};

bool is(const QString &word, const char *expected)
{
    return word.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

std::optional<bool> onOff(const Argument &argument)
{
    if (argument.quoted)
        return std::nullopt;
    if (is(argument.text, "ON"))
        return true;
    if (is(argument.text, "OFF"))
        return false;
    return std::nullopt;
}

std::optional<Rotation> rotation(const Argument &argument)
{
    if (argument.quoted)
        return std::nullopt;
    if (is(argument.text, "N"))
        return Rotation::None;
    if (is(argument.text, "L"))
        return Rotation::Left;
    if (is(argument.text, "R"))
        return Rotation::Right;
    return std::nullopt;
}

// A bare decimal number from low to high.
std::optional<int> number(const Argument &argument, int low, int high)
{
    if (argument.quoted)
        return std::nullopt;
    bool ok = false;
    const int value = argument.text.toInt(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// SaveFor's arguments: FIT or FILL with a box, or AREA with the screens' size and
// the anchor and share of each axis.
std::optional<SaveHint> saveHint(const QList<Argument> &args)
{
    constexpr int kSide = 1 << 16;
    constexpr int kAnchor = 1 << 20;
    if (args.size() < 3 || args[0].quoted)
        return std::nullopt;
    SaveHint hint;
    const auto width = number(args[1], 1, kSide);
    const auto height = number(args[2], 1, kSide);
    if (!width || !height)
        return std::nullopt;
    hint.box = QSize(*width, *height);
    if (args.size() == 3 && (is(args[0].text, "FIT") || is(args[0].text, "FILL"))) {
        hint.kind = is(args[0].text, "FIT") ? SaveHint::Kind::Fit : SaveHint::Kind::Fill;
        return hint;
    }
    if (args.size() != 7 || !is(args[0].text, "AREA"))
        return std::nullopt;
    const auto anchorX = number(args[3], -kAnchor, kAnchor);
    const auto shareX = number(args[4], 0, 2);
    const auto anchorY = number(args[5], -kAnchor, kAnchor);
    const auto shareY = number(args[6], 0, 2);
    if (!anchorX || !shareX || !anchorY || !shareY)
        return std::nullopt;
    hint.kind = SaveHint::Kind::Area;
    hint.anchor = QPoint(*anchorX, *anchorY);
    hint.share = QPoint(*shareX, *shareY);
    return hint;
}

// Checks a call's arguments and turns it into a command.
std::optional<Command> command(const Call &call, QString *error)
{
    const auto &args = call.arguments;
    const auto wrong = [&]() -> std::optional<Command> {
        *error = QStringLiteral("wrong arguments for %1").arg(call.name);
        return std::nullopt;
    };
    Command result;
    if (is(call.name, "IconQP")) {
        const auto flag = args.size() == 1 ? onOff(args[0]) : std::nullopt;
        if (!flag)
            return wrong();
        result.verb = Command::Verb::IconQP;
        result.iconic = *flag;
    } else if (is(call.name, "FileOpenEx")) {
        const auto turn = args.size() == 2 && args[0].quoted ? rotation(args[1]) : std::nullopt;
        if (!turn || args[0].text.isEmpty())
            return wrong();
        result.verb = Command::Verb::FileOpenEx;
        result.path = args[0].text;
        result.rotation = *turn;
    } else if (is(call.name, "FileOpen")) {
        if (args.size() != 1 || !args[0].quoted || args[0].text.isEmpty())
            return wrong();
        result.verb = Command::Verb::FileOpen;
        result.path = args[0].text;
    } else if (is(call.name, "FileSaveEx")) {
        if (args.size() != 3 || !args[0].quoted || args[0].text.isEmpty() || !onOff(args[1])
            || !onOff(args[2]))
            return wrong();
        result.verb = Command::Verb::FileSaveEx;
        result.path = args[0].text;
    } else if (is(call.name, "SaveFor")) {
        const std::optional<SaveHint> hint = saveHint(args);
        if (!hint)
            return wrong();
        result.verb = Command::Verb::SaveFor;
        result.hint = *hint;
    } else if (is(call.name, "ExitQP")) {
        if (!args.isEmpty())
            return wrong();
        result.verb = Command::Verb::ExitQP;
    } else {
        *error = QStringLiteral("unknown command %1").arg(call.name);
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<QList<Command>> parseCommands(const QString &text, QString *error)
{
    QString why;
    QList<Command> commands;
    Scanner scanner(text);
    const bool bracketed = scanner.peek(QLatin1Char('['));
    do {
        if (bracketed && !scanner.accept(QLatin1Char('[')))
            why = QStringLiteral("\"[\" expected");
        std::optional<Call> call = why.isEmpty() ? scanner.call(&why) : std::nullopt;
        if (call && bracketed && !scanner.accept(QLatin1Char(']')))
            why = QStringLiteral("\"]\" expected after %1").arg(call->name);
        std::optional<Command> parsed = why.isEmpty() ? command(*call, &why) : std::nullopt;
        if (!parsed) {
            *error = QStringLiteral("%1 at character %2").arg(why).arg(scanner.position() + 1);
            return std::nullopt;
        }
        commands.append(*parsed);
    } while (bracketed && !scanner.atEnd());
    if (!scanner.atEnd()) {
        *error = QStringLiteral("unexpected text at character %1").arg(scanner.position() + 1);
        return std::nullopt;
    }
    return commands;
}

} // namespace qp
