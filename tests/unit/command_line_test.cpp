#include "app/command_line.h"
#include "app/command_line_help.h"
#include "platform/autostart.h"
#include "support/case_name.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using app::Action;

struct ParseCase
{
    const char *name;
    QStringList arguments;
    Action action;
    bool userFolder;
    bool autostartOn;
    // Part of the error text; empty when the arguments are right.
    const char *error;
};

void PrintTo(const ParseCase &c, std::ostream *out)
{
    *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CommandLineTest, Reads)
{
    const ParseCase &c = GetParam();
    const app::CommandLine line = app::parseCommandLine(c.arguments);
    EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.error))) << line.error.toStdString();
    EXPECT_EQ(line.error.isEmpty(), *c.error == '\0') << line.error.toStdString();
    if (*c.error != '\0')
        return;
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.userFolder, c.userFolder);
    EXPECT_EQ(line.autostartOn, c.autostartOn);
}

const QString u = QStringLiteral("--user-folder");

ParseCase ok(const char *name, const QStringList &arguments, Action action, bool userFolder = false,
             bool autostartOn = false)
{
    return {name, arguments, action, userFolder, autostartOn, ""};
}

ParseCase bad(const char *name, const QStringList &arguments, const char *error)
{
    return {name, arguments, Action::Start, false, false, error};
}

INSTANTIATE_TEST_SUITE_P(
        Arguments, CommandLineTest,
        ::testing::Values(
                ok("Nothing", {}, Action::Start), ok("UserFolderAlone", {u}, Action::Start, true),
                ok("Help", {"--help"}, Action::Help), ok("ShortHelp", {"-h"}, Action::Help),
                ok("Version", {"--version"}, Action::Version), ok("Next", {"--next"}, Action::Next),
                ok("Previous", {"--previous"}, Action::Previous),
                ok("Show", {"--show"}, Action::Show), ok("Quit", {"--quit"}, Action::Quit),
                ok("NextInUserFolder", {"--next", u}, Action::Next, true),
                ok("UserFolderFirst", {u, "--quit"}, Action::Quit, true),
                ok("AutostartOn", {"--autostart", "on"}, Action::Autostart, false, true),
                ok("AutostartOff", {"--autostart", "off"}, Action::Autostart),
                ok("AutostartEqualsOn", {"--autostart=on"}, Action::Autostart, false, true),
                bad("AutostartWithoutValue", {"--autostart"},
                    "--autostart には on か off を付けてください。"),
                bad("AutostartWrongValue", {"--autostart", "yes"},
                    "--autostart には on か off を付けてください（「yes」は使えません）。"),
                bad("AutostartEmptyValue", {"--autostart="}, "on か off を付けてください"),
                bad("TwoActions", {"--next", "--quit"}, "一度に使えるｺﾏﾝﾄﾞは"),
                bad("SameActionTwice", {"--next", "--next"}, "のうち一つだけです。"),
                bad("PreviousAndNext", {"--previous", "--next"}, "一度に使えるｺﾏﾝﾄﾞは"),
                bad("Unknown", {"--nest"}, "「--nest」は知らないｵﾌﾟｼｮﾝです。"),
                bad("BareWord", {"picture.jpg"}, "「picture.jpg」は知らないｵﾌﾟｼｮﾝです。"),
                bad("ShortHelpWithValue", {"-h=1"}, "「-h=1」は知らないｵﾌﾟｼｮﾝです。"),
                bad("ValueOnPlainOption", {"--next=1"}, "--next は値を取りません。"),
                bad("ValueOnUserFolder", {"--user-folder=/tmp"},
                    "--user-folder は値を取りません。")),
        testing_support::CaseName());

// How an option is written in --help and the manual page.
QString label(const app::CommandLineOption &option)
{
    QString text = QString::fromLatin1(option.name);
    if (option.alias != nullptr)
        text = QString::fromLatin1(option.alias) + QStringLiteral(", ") + text;
    if (option.value != nullptr)
        text += QLatin1Char(' ') + QString::fromLatin1(option.value);
    return text;
}

// Terminal columns: East Asian wide characters take two, half-width katakana one.
int columns(const QString &line)
{
    int width = 0;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115f) || (u >= 0x2e80 && u <= 0xa4cf)
                || (u >= 0xac00 && u <= 0xd7a3) || (u >= 0xf900 && u <= 0xfaff)
                || (u >= 0xfe30 && u <= 0xfe4f) || (u >= 0xff00 && u <= 0xff60)
                || (u >= 0xffe0 && u <= 0xffe6);
        width += wide ? 2 : 1;
    }
    return width;
}

// Every option the parser takes is listed with its help text, under its kind's heading,
// in lines that fit a terminal of 80 columns.
TEST(CommandLineUsageTest, ListsEveryOptionOfTheParserInJapanese)
{
    const QString usage = app::usageText();
    EXPECT_TRUE(usage.startsWith(QStringLiteral("使い方: kaleidon [--user-folder] [ｺﾏﾝﾄﾞ]\n")))
            << usage.toStdString();
    const qsizetype others = usage.indexOf(QStringLiteral("\nその他のｺﾏﾝﾄﾞ:\n"));
    const qsizetype options = usage.indexOf(QStringLiteral("\nｵﾌﾟｼｮﾝ:\n"));
    const qsizetype exitStatus = usage.indexOf(QStringLiteral("\n終了ｽﾃｰﾀｽ:\n"));
    ASSERT_TRUE(others > 0 && options > others && exitStatus > options) << usage.toStdString();
    for (const app::CommandLineOption &o : app::commandLineOptions()) {
        const qsizetype at = usage.indexOf(QStringLiteral("\n  ") + label(o) + QLatin1Char(' '));
        ASSERT_GT(at, 0) << o.name;
        const QString line = usage.mid(at + 1, usage.indexOf(QLatin1Char('\n'), at + 1) - at - 1);
        EXPECT_TRUE(line.endsWith(QString::fromUtf8(o.japanese).section(QLatin1Char('\n'), 0, 0)))
                << line.toStdString();
        switch (o.kind) {
        case app::OptionKind::InstanceCommand:
            EXPECT_LT(at, others) << o.name;
            break;
        case app::OptionKind::OtherCommand:
            EXPECT_TRUE(at > others && at < options) << o.name;
            break;
        case app::OptionKind::Modifier:
            EXPECT_TRUE(at > options && at < exitStatus) << o.name;
            break;
        }
        // The parser takes each option as the help writes it.
        QStringList arguments{QString::fromLatin1(o.alias != nullptr ? o.alias : o.name)};
        if (o.value != nullptr)
            arguments << QString::fromLatin1(o.value).section(QLatin1Char('|'), 0, 0);
        const app::CommandLine parsed = app::parseCommandLine(arguments);
        EXPECT_TRUE(parsed.error.isEmpty()) << o.name;
        EXPECT_EQ(parsed.action, o.action) << o.name;
        EXPECT_EQ(parsed.userFolder, o.kind == app::OptionKind::Modifier) << o.name;
    }
    for (const QString &line : usage.split(QLatin1Char('\n')))
        EXPECT_LE(columns(line), 80) << line.toStdString();
}

// The manual page as groff reads it, without its escapes and line breaks, to find texts
// in it whatever the lines.
QString plainManual()
{
    QString page = app::manualPage();
    page.remove(QStringLiteral("\\:")).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    page.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    return page;
}

QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
}

TEST(CommandLineManualTest, DescribesEveryOptionInJapaneseAndInEnglish)
{
    const QString page = app::manualPage();
    EXPECT_TRUE(page.contains(QStringLiteral("\n.TH KALEIDON 1 ")));
    // The whatis line man-db reads from the first section.
    EXPECT_TRUE(page.contains(QStringLiteral("\n.SH 名前\nkaleidon \\- ")));
    const qsizetype english = page.indexOf(QStringLiteral("\n.SH ENGLISH\n"));
    ASSERT_GT(english, 0);
    const QString plain = plainManual();
    const qsizetype plainEnglish = plain.indexOf(QStringLiteral(".SHENGLISH"));
    for (const app::CommandLineOption &o : app::commandLineOptions()) {
        const QString item = QStringLiteral(".TP.B") + withoutSpaces(label(o));
        const QString japanese = item + withoutSpaces(QString::fromUtf8(o.japanese));
        const QString inEnglish = item + withoutSpaces(QString::fromUtf8(o.english));
        EXPECT_TRUE(plain.indexOf(japanese) > 0 && plain.indexOf(japanese) < plainEnglish)
                << o.name;
        EXPECT_GT(plain.indexOf(inEnglish), plainEnglish) << o.name;
    }
    // Minus signs are escaped, so that they stay minus signs where they are copied from.
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String(".\\\""))) {
            EXPECT_FALSE(QString(line).remove(QStringLiteral("\\-")).contains(QLatin1Char('-')))
                    << line.toStdString();
        }
    }
    // The start at login is where the autostart entry is written.
    EXPECT_TRUE(page.contains(QFileInfo(platform::autostartFile()).fileName()));
}

// groff itself, as man runs it: every warning (a line it cannot break, an unknown
// macro) means the page shows badly.
TEST(CommandLineManualTest, GroffReadsItWithoutAWarning)
{
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
        GTEST_SKIP() << "groff is missing";
    QProcess groff;
    groff.start(QStringLiteral("groff"),
                {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                 QStringLiteral("-ww"), QStringLiteral("-rLL=80n")});
    ASSERT_TRUE(groff.waitForStarted());
    groff.write(app::manualPage().toUtf8());
    groff.closeWriteChannel();
    ASSERT_TRUE(groff.waitForFinished(30000));
    EXPECT_EQ(groff.exitCode(), 0);
    EXPECT_EQ(groff.readAllStandardError().toStdString(), "");
    const QString shown = QString::fromUtf8(groff.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("今すぐ次の壁紙にする"))) << shown.toStdString();
}

} // namespace
