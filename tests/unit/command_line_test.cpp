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
{ };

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

INSTANTIATE_TEST_SUITE_P(
        Arguments, CommandLineTest,
        ::testing::Values(
                ParseCase{"Nothing", {}, Action::Start, false, false, ""},
                ParseCase{"UserFolderAlone", {u}, Action::Start, true, false, ""},
                ParseCase{"Help", {"--help"}, Action::Help, false, false, ""},
                ParseCase{"ShortHelp", {"-h"}, Action::Help, false, false, ""},
                ParseCase{"Version", {"--version"}, Action::Version, false, false, ""},
                ParseCase{"Next", {"--next"}, Action::Next, false, false, ""},
                ParseCase{"Show", {"--show"}, Action::Show, false, false, ""},
                ParseCase{"Quit", {"--quit"}, Action::Quit, false, false, ""},
                ParseCase{"NextInUserFolder", {"--next", u}, Action::Next, true, false, ""},
                ParseCase{"UserFolderFirst", {u, "--quit"}, Action::Quit, true, false, ""},
                ParseCase{"AutostartOn", {"--autostart", "on"}, Action::Autostart, false, true,
                          ""},
                ParseCase{"AutostartOff", {"--autostart", "off"}, Action::Autostart, false, false,
                          ""},
                ParseCase{"AutostartEqualsOn", {"--autostart=on"}, Action::Autostart, false, true,
                          ""},
                ParseCase{"AutostartWithoutValue", {"--autostart"}, Action::Start, false, false,
                          "needs on or off"},
                ParseCase{"AutostartWrongValue", {"--autostart", "yes"}, Action::Start, false,
                          false, "not \"yes\""},
                ParseCase{"AutostartEmptyValue", {"--autostart="}, Action::Start, false, false,
                          "needs on or off"},
                ParseCase{"TwoActions", {"--next", "--quit"}, Action::Start, false, false,
                          "only one"},
                ParseCase{"SameActionTwice", {"--next", "--next"}, Action::Start, false, false,
                          "only one"},
                ParseCase{"Unknown", {"--nest"}, Action::Start, false, false,
                          "unknown option: --nest"},
                ParseCase{"BareWord", {"picture.jpg"}, Action::Start, false, false,
                          "unknown option: picture.jpg"},
                ParseCase{"ValueOnPlainOption", {"--next=1"}, Action::Start, false, false,
                          "takes no value"},
                ParseCase{"ValueOnUserFolder", {"--user-folder=/tmp"}, Action::Start, false,
                          false, "unknown option: --user-folder=/tmp"}),
        testing_support::CaseName());

TEST(CommandLineUsageTest, NamesEveryOption)
{
    const QString usage = app::usageText();
    for (const char *option : {"--next", "--show", "--quit", "--autostart on|off", "--version",
                               "--help", "--user-folder", "Exit status"})
        EXPECT_TRUE(usage.contains(QString::fromLatin1(option))) << option;
}

} // namespace
