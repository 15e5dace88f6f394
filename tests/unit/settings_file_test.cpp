#include "core/settings_file.h"
#include "support/case_name.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using core::Settings;

// One settings file's lines (after the magic line), then what the record holds.
struct LineCase
{
    const char *name;
    QStringList lines;
    std::function<void(const Settings &)> check;
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(SettingsLineTest, ReadsAsDecided)
{
    GetParam().check(core::parseSettings(GetParam().lines));
}

const LineCase kLineCases[] = {
        {"IndentedTimer",
         {"    TIMER=12    "},
         [](const Settings &s) {
             EXPECT_EQ(s.timer, QStringLiteral("12"));
         }},
        {"InnerBlanksStay",
         {"  LIMIT=*.a *.b  "},
         [](const Settings &s) {
             EXPECT_EQ(s.patterns, QStringList{"*.a *.b"});
         }},
        {"ShortLinesSkipped",
         {"TIMER", "WLOCX", "RANDOM", "NOTROTAT", "FILEVISIBLE"},
         [](const Settings &s) {
             EXPECT_FALSE(s.timer);
             EXPECT_FALSE(s.posX);
             EXPECT_FALSE(s.random);
             EXPECT_FALSE(s.notRotate);
             EXPECT_FALSE(s.fileVisible);
         }},
        {"KeyAndSignAloneGiveEmptyOrZero",
         {"TIMER=", "POSX=", "WLOCY="},
         [](const Settings &s) {
             EXPECT_EQ(s.timer, QString());
             EXPECT_EQ(s.winLeft, 0);
             EXPECT_EQ(s.posY, 0);
         }},
        {"OnUnlessTheLineEndsInF",
         {"RANDOM=", "STARTCHG=1", "NOTROTATE=OFF", "FILEVISIBLE=xF"},
         [](const Settings &s) {
             EXPECT_EQ(s.random, true);
             EXPECT_EQ(s.startChange, true);
             EXPECT_EQ(s.notRotate, false);
             EXPECT_EQ(s.fileVisible, false);
         }},
        {"TrailingBlanksDoNotHideTheF",
         {"RANDOM=OFF   "},
         [](const Settings &s) {
             EXPECT_EQ(s.random, false);
         }},
        {"LastLineOfAKeyWins",
         {"RANDOM=OFF", "RANDOM=YES", "TIMER=1", "TIMER=2"},
         [](const Settings &s) {
             EXPECT_EQ(s.random, true);
             EXPECT_EQ(s.timer, QStringLiteral("2"));
         }},
        {"KeysKnownByFiveCharacters",
         {"RANDOMLY=ON", "STARTXXX=OFF", "CHANGES=手"},
         [](const Settings &s) {
             // "RANDOMLY=ON": the value starts after "RANDOM=", the last character decides.
             EXPECT_EQ(s.random, true);
             EXPECT_EQ(s.startChange, false);
             EXPECT_EQ(s.manualMode, false);
         }},
        {"SecondsAndManual",
         {"INTERVAL=秒で切り替え", "CHANGE=手動で切り替え(&G)"},
         [](const Settings &s) {
             EXPECT_EQ(s.secondsUnit, true);
             EXPECT_EQ(s.manualMode, true);
         }},
        {"OtherValuesMeanSecondsAndTimed",
         {"INTERVAL=x", "CHANGE=自動"},
         [](const Settings &s) {
             EXPECT_EQ(s.secondsUnit, true);
             EXPECT_EQ(s.manualMode, false);
         }},
        {"MinutesByFirstCharacter",
         {"INTERVAL=分"},
         [](const Settings &s) {
             EXPECT_EQ(s.secondsUnit, false);
         }},
        {"SixteenBitNumbersClampedAndRoundedToEven",
         {"WLOCX=40000", "WLOCY=-99999", "WXMODE=12.5", "WYMODE=13.5", "INDEX=2.5"},
         [](const Settings &s) {
             EXPECT_EQ(s.posX, 32767);
             EXPECT_EQ(s.posY, -32768);
             EXPECT_EQ(s.posModeX, 12);
             EXPECT_EQ(s.posModeY, 14);
             EXPECT_EQ(s.index, 2);
         }},
        {"TimerKeptAsWritten",
         {"TIMER=123456"},
         [](const Settings &s) {
             EXPECT_EQ(s.timer, QStringLiteral("123456"));
         }},
        {"NonNumbersReadAsZero",
         {"WLOCX=abc", "WLOCY= 7px"},
         [](const Settings &s) {
             EXPECT_EQ(s.posX, 0);
             EXPECT_EQ(s.posY, 7);
         }},
        {"WindowPlacementIs32Bit",
         {"POSX=100000", "POSY=-70000", "POSW=40000", "POSH=99999999999"},
         [](const Settings &s) {
             EXPECT_EQ(s.winLeft, 100000);
             EXPECT_EQ(s.winTop, -70000);
             EXPECT_EQ(s.winWidth, 40000);
             EXPECT_EQ(s.winHeight, INT32_MAX);
         }},
        {"EachPlacementKeyOnlyItsOwn",
         {"POSX=300"},
         [](const Settings &s) {
             EXPECT_EQ(s.winLeft, 300);
             EXPECT_FALSE(s.winTop);
             EXPECT_FALSE(s.winWidth);
             EXPECT_FALSE(s.winHeight);
         }},
        {"UnknownLinesAndMagicAgainSkipped",
         {"Kaleidon", "HELLO=1", "", "TIMER=8"},
         [](const Settings &s) {
             EXPECT_EQ(s.timer, QStringLiteral("8"));
             EXPECT_EQ(core::settingsFileLines(s),
                       QStringList({QStringLiteral("Kaleidon"), QStringLiteral("TIMER=8")}));
         }},
        {"PatternsAtMostEight",
         {"LIMIT=1", "LIMIT=2", "LIMIT=3", "LIMIT=4", "LIMIT=5", "LIMIT=6", "LIMIT=7", "LIMIT=8",
          "LIMIT=9", "LIMIT=10"},
         [](const Settings &s) {
             EXPECT_EQ(s.patterns, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
         }},
        {"SecondNextWallpaperIgnored",
         {"NEXTWP=　 全体 このまま  /p/first.png", "NEXTWP=　 全体 このまま  /p/second.png"},
         [](const Settings &s) {
             EXPECT_EQ(s.nextWallpaper, QStringLiteral("　 全体 このまま  /p/first.png"));
         }},
        {"RecentListsInOrderEmptyKept",
         {"LARRAY=a.txt", "LARRAY=", "LARRAY=/l/b.txt"},
         [](const Settings &s) {
             EXPECT_EQ(s.recentLists, QStringList({"a.txt", "", "/l/b.txt"}));
         }},
        {"ListFileKeepsBlanksInside",
         {"LISTFILE=/my lists/a b.txt"},
         [](const Settings &s) {
             EXPECT_EQ(s.listFile, QStringLiteral("/my lists/a b.txt"));
         }},
        {"EmptyFile",
         {},
         [](const Settings &s) {
             EXPECT_EQ(core::settingsFileLines(s), QStringList{QStringLiteral("Kaleidon")});
         }},
};

INSTANTIATE_TEST_SUITE_P(Lines, SettingsLineTest, ::testing::ValuesIn(kLineCases),
                         testing_support::CaseName());

Settings everyField()
{
    Settings s;
    s.manualMode = true;
    s.timer = QStringLiteral("5");
    s.secondsUnit = false;
    s.posModeX = 2;
    s.posModeY = 1;
    s.posX = -40;
    s.posY = 300;
    s.nextWallpaper = QStringLiteral("☆ 全体 このまま  /p/a.png");
    s.index = 0;
    s.random = false;
    s.startChange = true;
    s.notRotate = true;
    s.fileVisible = false;
    s.patterns = {QStringLiteral("*.png"), QStringLiteral("*.写真;*.webp")};
    s.winLeft = 100000;
    s.winTop = -1500;
    s.winWidth = 9000;
    s.winHeight = 7000;
    s.listFile = QStringLiteral("/l/current.txt");
    s.recentLists = {QStringLiteral("near.txt"), QStringLiteral("/far/away.txt")};
    for (int i = 2; i < 10; ++i)
        s.recentLists << QString();
    return s;
}

TEST(SettingsFileTest, WritesEveryKeyInOrder)
{
    const QStringList expected{
            "Kaleidon",
            "CHANGE=手動で切り替え(&G)",
            "TIMER=5",
            "INTERVAL=分で切り替え",
            "WXMODE=2",
            "WYMODE=1",
            "WLOCX=-40",
            "WLOCY=300",
            "NEXTWP=☆ 全体 このまま  /p/a.png",
            "INDEX=0",
            "RANDOM=OFF",
            "STARTCHG=ON",
            "NOTROTATE=ON",
            "FILEVISIBLE=OFF",
            "LIMIT=*.png",
            "LIMIT=*.写真;*.webp",
            "POSX=100000",
            "POSY=-1500",
            "POSW=9000",
            "POSH=7000",
            "LISTFILE=/l/current.txt",
            "LARRAY=near.txt",
            "LARRAY=/far/away.txt",
            "LARRAY=",
            "LARRAY=",
            "LARRAY=",
            "LARRAY=",
            "LARRAY=",
            "LARRAY=",
            "LARRAY=",
            "LARRAY=",
    };
    EXPECT_EQ(core::settingsFileLines(everyField()), expected);
}

TEST(SettingsFileTest, WrittenLinesReadBackTheSameRecord)
{
    const Settings written = everyField();
    const QStringList lines = core::settingsFileLines(written);
    const Settings read = core::parseSettings(lines.mid(1));
    EXPECT_EQ(core::settingsFileLines(read), lines);
    EXPECT_EQ(read.manualMode, written.manualMode);
    EXPECT_EQ(read.secondsUnit, written.secondsUnit);
    EXPECT_EQ(read.winLeft, written.winLeft);
    EXPECT_EQ(read.recentLists, written.recentLists);
    Settings timed = written;
    timed.manualMode = false;
    timed.secondsUnit = true;
    const Settings readTimed = core::parseSettings(core::settingsFileLines(timed).mid(1));
    EXPECT_EQ(readTimed.manualMode, false);
    EXPECT_EQ(readTimed.secondsUnit, true);
}

TEST(SettingsFileTest, FirstStartDefaults)
{
    const Settings s = core::defaultSettings(1921, 1080, 28815, 16200);
    EXPECT_EQ(s.timer, QStringLiteral("5"));
    EXPECT_EQ(s.patterns,
              QStringList({"*.mag;*.gif;*.pi;*.p2", "*.jpg;*.jpeg", "*.pic", "*.mag", "*.pi",
                           "*.p2", "*.tif"}));
    EXPECT_EQ(s.winLeft, 28815);
    EXPECT_EQ(s.winTop, 16200);
    EXPECT_EQ(s.winWidth, 9345);
    EXPECT_EQ(s.winHeight, 6855);
    EXPECT_EQ(s.fileVisible, true);
    EXPECT_EQ(s.notRotate, true);
    EXPECT_EQ(s.posModeX, 0);
    EXPECT_EQ(s.posModeY, 0);
    // Half the screen, ties to even.
    EXPECT_EQ(s.posX, 960);
    EXPECT_EQ(s.posY, 540);
    EXPECT_FALSE(s.manualMode);
    EXPECT_FALSE(s.random);
}

struct DueCase
{
    int count;
    bool manual;
    int selFirst;
    int saved; // -1: no NEXTWP and no INDEX line
    int selFirstAfter;
};

void PrintTo(const DueCase &c, std::ostream *out)
{
    *out << c.count << " entries, " << (c.manual ? "manual" : "timed") << ", current "
         << c.selFirst;
}

class EntryDueNextTest : public ::testing::TestWithParam<DueCase>
{
};

TEST_P(EntryDueNextTest, NamesTheEntryDueNext)
{
    const DueCase &p = GetParam();
    const core::EntryDueNext due
            = core::entryDueNext(static_cast<int16_t>(p.selFirst), p.count, p.manual);
    EXPECT_EQ(due.selFirst, p.selFirstAfter);
    if (p.saved < 0)
        EXPECT_FALSE(due.saved);
    else
        EXPECT_EQ(due.saved, p.saved);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryDueNextTest,
                         ::testing::Values(DueCase{5, false, 1, 2, 2}, DueCase{5, true, 1, 1, 1},
                                           DueCase{5, false, 2, 3, 3}, DueCase{5, true, 2, 2, 2},
                                           DueCase{5, false, 3, 0, 3}, DueCase{5, true, 3, 0, 3},
                                           DueCase{5, false, 4, 0, 4}, DueCase{5, false, 0, 1, 1},
                                           DueCase{2, false, 0, 0, 0}, DueCase{1, false, 0, 0, 0},
                                           DueCase{5, false, -1, 0, 0}, DueCase{5, true, -1, 0, -1},
                                           DueCase{2, false, -1, 0, 0},
                                           DueCase{5, true, 200, 0, 200},
                                           DueCase{0, false, 0, -1, 0}, DueCase{0, true, 3, -1, 3}),
                         [](const ::testing::TestParamInfo<DueCase> &info) {
                             const DueCase &c = info.param;
                             return "Count" + std::to_string(c.count)
                                     + (c.manual ? "Manual" : "Timed") + "Current"
                                     + (c.selFirst < 0 ? "None" : std::to_string(c.selFirst));
                         });

} // namespace
