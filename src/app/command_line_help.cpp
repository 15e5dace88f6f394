#include "app/command_line_help.h"

#include "app/command_line.h"

#include <array>
#include <span>

namespace app {

namespace {

// The prose around the table of options, in one language. Texts are UTF-8; line breaks
// are where --help breaks its lines.
struct Prose
{
    const char *nameSection;
    const char *whatIs; // the manual page's one line: what the program is
    const char *synopsisSection;
    const char *command; // the synopsis's placeholder for a command
    const char *descriptionSection;
    const char *description; // paragraphs, an empty line between them
    const char *commandsSection;
    const char *instanceCommands; // the heading of the commands for the running program
    const char *otherCommands;
    const char *optionsSection;
    const char *exitStatusSection;
    const char *filesSection;
};

constexpr Prose kJapanese{
        "名前",
        "ﾘｽﾄの絵でﾃﾞｽｸﾄｯﾌﾟの壁紙を切り替える",
        "書式",
        "ｺﾏﾝﾄﾞ",
        "説明",
        "ｺﾏﾝﾄﾞなしで起動すると、Kaleidon はﾀｽｸﾄﾚｲに入り、設定とﾘｽﾄと起動回数を\n"
        "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘに置きます。そこで Kaleidon がすでに動いているときは、\n"
        "動いている Kaleidon がｳｨﾝﾄﾞｳを開きます。",
        "ｺﾏﾝﾄﾞ",
        "動いている Kaleidon へのｺﾏﾝﾄﾞ（ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘの Kaleidon、なければﾕｰｻﾞｰ\n"
        "ごとのﾌｫﾙﾀﾞの Kaleidon に送り、終わってから戻ります）:",
        "その他のｺﾏﾝﾄﾞ:",
        "ｵﾌﾟｼｮﾝ",
        "終了ｽﾃｰﾀｽ",
        "ﾌｧｲﾙ",
};

constexpr Prose kEnglish{
        "NAME",
        "changes the desktop wallpaper from a list of pictures",
        "SYNOPSIS",
        "COMMAND",
        "DESCRIPTION",
        "Without a command Kaleidon starts in the notification area, keeping its settings,\n"
        "lists and launch counter in the current directory. When it already runs there,\n"
        "the running one opens its window instead.",
        "COMMANDS",
        "Commands for the running Kaleidon (the one of the current directory, else the one\n"
        "of the per-user folder); each returns when done:",
        "Other commands:",
        "OPTIONS",
        "EXIT STATUS",
        "FILES",
};

struct Explained
{
    const char *term;
    const char *japanese;
    const char *english;
};

constexpr std::array kExitStatuses{
        Explained{"0", "ｺﾏﾝﾄﾞが終わった", "done"},
        Explained{"1", "ｺﾏﾝﾄﾞが失敗した、または Kaleidon が動いていない",
                  "the command failed, or no Kaleidon runs"},
        Explained{"2", "引数が正しくない", "wrong arguments"},
};

constexpr std::array kFiles{
        Explained{"Kaleidon.ini, Kaleidon壁紙ﾘｽﾄ.txt, Kaleidon_LoadCount.txt",
                  "設定、既定の壁紙ﾘｽﾄ、起動回数（Kaleidon が動くﾌｫﾙﾀﾞに置きます）",
                  "the settings, the default wallpaper list and the launch counter, in the "
                  "folder Kaleidon runs in"},
        Explained{"${XDG_DATA_HOME:-~/.local/share}/kaleidon/files",
                  "ﾕｰｻﾞｰごとのﾌｫﾙﾀﾞ（ﾒﾆｭｰやﾛｸﾞｲﾝ時の起動で使います）",
                  "the per-user folder (used when started from the menu or at login)"},
        Explained{"${XDG_CONFIG_HOME:-~/.config}/kaleidon/user.reg",
                  "ﾃﾞｽｸﾄｯﾌﾟの値（壁紙、並べて表示、背景色）",
                  "the desktop values (wallpaper, tiling, background colour)"},
        Explained{"${XDG_CONFIG_HOME:-~/.config}/autostart/io.github.kaleidon.Kaleidon.desktop",
                  "ﾛｸﾞｲﾝ時の起動（--autostart on で作られ、off で消えます）",
                  "start at login (written by --autostart on, removed by off)"},
};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// How an option is written in a list: "-h, --help", "--autostart on|off".
QString optionLabel(const CommandLineOption &option)
{
    QString label = QString::fromLatin1(option.name);
    if (option.alias != nullptr)
        label = QString::fromLatin1(option.alias) + QStringLiteral(", ") + label;
    if (option.value != nullptr)
        label += QLatin1Char(' ') + QString::fromLatin1(option.value);
    return label;
}

// --help's two columns: the term, then its text, whose further lines stand under its
// first.
void appendItem(QString &text, const QString &term, const QString &explanation)
{
    constexpr qsizetype kTermWidth = 18;
    const QString indent(kTermWidth + 4, QLatin1Char(' '));
    text += QStringLiteral("  ") + term.leftJustified(kTermWidth) + QStringLiteral("  ");
    text += QString(explanation).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
    text += QLatin1Char('\n');
}

void appendOptions(QString &text, OptionKind kind)
{
    for (const CommandLineOption &o : commandLineOptions())
        if (o.kind == kind)
            appendItem(text, optionLabel(o), utf8(o.japanese));
}

bool isWide(QChar c)
{
    return c.unicode() > 0x7f;
}

// Where a line may break besides spaces: after a slash of a path, and in Japanese text
// anywhere but after an opening bracket or before a closing one, a punctuation mark, a
// sound mark or a small kana.
bool mayBreakBetween(QChar before, QChar after)
{
    static const QString noBreakAfter = QStringLiteral("「（『(");
    static const QString noBreakBefore = QStringLiteral("、。」）』・ー):,.ｰﾞﾟｧｨｩｪｫｯｬｭｮ");
    if (before.isSpace() || after.isSpace())
        return false;
    if (before == QLatin1Char('/'))
        return after != QLatin1Char('/');
    return (isWide(before) || isWide(after)) && !noBreakAfter.contains(before)
            && !noBreakBefore.contains(after);
}

// A text as man(7) source: backslashes and minus signs escaped, a line break after a
// Japanese character joined without a space, and, as groff breaks lines only at spaces
// (or by hyphenation, which the page turns off), a break point (\:) where else a line
// may break.
QString roff(const QString &text, bool breakPoints = true)
{
    QString out;
    QChar previous = QLatin1Char('\n');
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            if (!isWide(previous)) {
                out += c;
                previous = c;
            }
            continue;
        }
        if (breakPoints && previous != QLatin1Char('\n') && mayBreakBetween(previous, c))
            out += QStringLiteral("\\:");
        // A line may not start with a control character.
        if (previous == QLatin1Char('\n') && (c == QLatin1Char('.') || c == QLatin1Char('\'')))
            out += QStringLiteral("\\&");
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\e");
        else if (c == QLatin1Char('-'))
            out += QStringLiteral("\\-");
        else
            out += c;
        previous = c;
    }
    return out;
}

// Paragraphs (an empty line between them) as man(7) source.
QString roffParagraphs(const QString &text)
{
    QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    for (QString &paragraph : paragraphs)
        paragraph = roff(paragraph);
    return paragraphs.join(QStringLiteral("\n.PP\n"));
}

// One language's sections of the manual page, under .SH headings (.SS in the English
// part, which stands under a heading of its own).
QString manualSections(const Prose &prose, const char *CommandLineOption::*help,
                       const char *Explained::*explanation, const QString &heading)
{
    const auto section = [&](const char *title) {
        return heading + QLatin1Char(' ') + utf8(title) + QLatin1Char('\n');
    };
    const auto items = [&](OptionKind kind) {
        QString text;
        for (const CommandLineOption &o : commandLineOptions())
            if (o.kind == kind)
                text += QStringLiteral(".TP\n.B ") + roff(optionLabel(o)) + QLatin1Char('\n')
                        + roff(utf8(o.*help)) + QLatin1Char('\n');
        return text;
    };
    const auto explained = [&](std::span<const Explained> list, const char *font) {
        QString text;
        for (const Explained &e : list)
            text += QStringLiteral(".TP\n") + QLatin1String(font) + QLatin1Char(' ')
                    + roff(utf8(e.term)) + QLatin1Char('\n') + roff(utf8(e.*explanation))
                    + QLatin1Char('\n');
        return text;
    };
    QString page;
    page += section(prose.nameSection);
    page += QStringLiteral("kaleidon \\- ") + roff(utf8(prose.whatIs), false) + QLatin1Char('\n');
    page += section(prose.synopsisSection);
    page += QStringLiteral(".B kaleidon\n[\\fB\\-\\-user\\-folder\\fR]\n[\\fI%1\\fR]\n")
                    .arg(roff(utf8(prose.command)));
    page += section(prose.descriptionSection);
    page += roffParagraphs(utf8(prose.description)) + QLatin1Char('\n');
    page += section(prose.commandsSection);
    page += roff(utf8(prose.instanceCommands)) + QLatin1Char('\n');
    page += items(OptionKind::InstanceCommand);
    page += QStringLiteral(".PP\n") + roff(utf8(prose.otherCommands)) + QLatin1Char('\n');
    page += items(OptionKind::OtherCommand);
    page += section(prose.optionsSection);
    page += items(OptionKind::Modifier);
    page += section(prose.exitStatusSection);
    page += explained(kExitStatuses, ".B");
    page += section(prose.filesSection);
    page += explained(kFiles, ".I");
    return page;
}

} // namespace

QString usageText()
{
    const Prose &p = kJapanese;
    QString text = QStringLiteral("使い方: kaleidon [--user-folder] [%1]\n\n").arg(utf8(p.command));
    text += utf8(p.description) + QStringLiteral("\n\n");
    text += utf8(p.instanceCommands) + QLatin1Char('\n');
    appendOptions(text, OptionKind::InstanceCommand);
    text += QLatin1Char('\n') + utf8(p.otherCommands) + QLatin1Char('\n');
    appendOptions(text, OptionKind::OtherCommand);
    text += QLatin1Char('\n') + utf8(p.optionsSection) + QStringLiteral(":\n");
    appendOptions(text, OptionKind::Modifier);
    text += QLatin1Char('\n') + utf8(p.exitStatusSection) + QStringLiteral(":\n");
    for (const Explained &e : kExitStatuses)
        appendItem(text, utf8(e.term), utf8(e.japanese));
    return text;
}

QString manualPage()
{
    QString page = QStringLiteral(
                           ".\\\" Made by kaleidon_manpage from the options of the command line.\n"
                           ".TH KALEIDON 1 \"\" \"Kaleidon %1\" \"Kaleidon\"\n"
                           ".ad l\n"
                           ".nh\n")
                           .arg(QStringLiteral(KALEIDON_VERSION));
    page += manualSections(kJapanese, &CommandLineOption::japanese, &Explained::japanese,
                           QStringLiteral(".SH"));
    page += QStringLiteral(".SH ENGLISH\n");
    page += manualSections(kEnglish, &CommandLineOption::english, &Explained::english,
                           QStringLiteral(".SS"));
    return page;
}

} // namespace app
