#include "app/command_line.h"
#include "support/case_name.h"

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
                bad("AutostartWithoutValue", {"--autostart"}, "needs on or off"),
                bad("AutostartWrongValue", {"--autostart", "yes"}, "not \"yes\""),
                bad("AutostartEmptyValue", {"--autostart="}, "needs on or off"),
                bad("TwoActions", {"--next", "--quit"}, "only one"),
                bad("SameActionTwice", {"--next", "--next"}, "only one"),
                bad("PreviousAndNext", {"--previous", "--next"}, "only one"),
                bad("Unknown", {"--nest"}, "unknown option: --nest"),
                bad("BareWord", {"picture.jpg"}, "unknown option: picture.jpg"),
                bad("ValueOnPlainOption", {"--next=1"}, "takes no value"),
                bad("ValueOnUserFolder", {"--user-folder=/tmp"},
                    "unknown option: --user-folder=/tmp")),
        testing_support::CaseName());

TEST(CommandLineUsageTest, NamesEveryOption)
{
    const QString usage = app::usageText();
    for (const char *option : {"--next", "--previous", "--show", "--quit", "--autostart on|off",
                               "--version", "--help", "--user-folder", "Exit status"})
        EXPECT_TRUE(usage.contains(QString::fromLatin1(option))) << option;
}

} // namespace
