#include "changer/scheduler_rules.h"
#include "support/case_name.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using changer::countdownCaption;
using changer::CountdownInput;
using changer::timerSettingIndex;

struct TickCase
{
    int16_t count;
    bool seconds;
    int index;
};

TEST(SchedulerRulesTest, IntervalEntryThatIsTicked)
{
    const TickCase cases[] = {
            // Minutes: the entry at or below the count.
            {7, false, 4},
            {45, false, 6},
            {120, false, 7},
            {998, false, 7},
            {999, false, 8},
            {1000, false, 7},
            {60, false, 7},
            {30, false, 6},
            {15, false, 5},
            {5, false, 4},
            {1, false, 3},
            {0, false, 3},
            {-5, false, 3},
            {32767, false, 7},
            // Seconds: only the three second entries.
            {3, true, 0},
            {20, true, 2},
            {5, true, 1},
            {15, true, 2},
            {999, true, 2},
            {0, true, 0},
            {-32768, true, 0},
    };
    for (const TickCase &c : cases)
        EXPECT_EQ(timerSettingIndex(c.count, c.seconds), c.index)
                << c.count << (c.seconds ? " seconds" : " minutes");
}

TEST(SchedulerRulesTest, EveryRowTicksItself)
{
    for (size_t i = 0; i < changer::kTimerRows.size(); ++i) {
        const changer::TimerRow row = changer::kTimerRows[i];
        EXPECT_EQ(timerSettingIndex(row.count, row.unitIndex != 0), static_cast<int>(i));
    }
}

CountdownInput running(int16_t interval, int16_t ticks, bool minutes)
{
    CountdownInput in;
    in.intervalCount = interval;
    in.tickCount = ticks;
    in.minuteInterval = minutes;
    in.minutesUnit = minutes;
    in.timerEnabled = true;
    return in;
}

TEST(SchedulerRulesTest, CountdownCaptions)
{
    EXPECT_EQ(countdownCaption(running(15, 12, true)), QStringLiteral("あと3分で次の壁紙"));
    EXPECT_EQ(countdownCaption(running(20, 0, false)), QStringLiteral("あと20秒で次の壁紙"));
    // The unit follows Combo1, not the timer's interval.
    CountdownInput mixed = running(5, 1, true);
    mixed.minutesUnit = false;
    EXPECT_EQ(countdownCaption(mixed), QStringLiteral("あと4秒で次の壁紙"));
    // An interval at or below zero counts below zero.
    EXPECT_EQ(countdownCaption(running(0, 1, true)), QStringLiteral("あと-1分で次の壁紙"));

    CountdownInput manual = running(15, 12, true);
    manual.timerEnabled = false;
    EXPECT_EQ(countdownCaption(manual), QStringLiteral("手動で切り替えモード"));
}

TEST(SchedulerRulesTest, QuitAfterChangeCaptions)
{
    CountdownInput in = running(999, 0, true);
    EXPECT_EQ(countdownCaption(in), QStringLiteral("壁紙変更後１分で終了"));
    in.quitPending = true;
    EXPECT_EQ(countdownCaption(in), QStringLiteral("あと１分で終了"));
    in.timerEnabled = false;
    EXPECT_EQ(countdownCaption(in), QStringLiteral("あと１分で終了"));
    // In second units the program never quits.
    in.minuteInterval = false;
    EXPECT_EQ(countdownCaption(in), QStringLiteral("壁紙変更後１分で終了"));
    in.minuteInterval = true;
    in.quitPending = false;
    EXPECT_EQ(countdownCaption(in), QStringLiteral("壁紙変更後１分で終了"));
}

} // namespace

namespace {

using changer::NextEntry;
using changer::NextEntryInput;

// One change step: the current entry, the selected range, stars, and the random
// numbers the generator gives in turn.
struct NextCase
{
    const char *name;
    int selFirst;
    int selLast;
    int count;
    bool random;
    QList<int> selected;
    QList<int> starred;
    QList<double> draws;
    NextEntry expected;
    int drawsUsed;
};

void PrintTo(const NextCase &c, std::ostream *out)
{
    *out << c.name;
}

class NextEntryTest : public ::testing::TestWithParam<NextCase>
{
};

TEST_P(NextEntryTest, ChoosesAsTheChangeStepDoes)
{
    const NextCase &c = GetParam();
    int used = 0;
    NextEntryInput in;
    in.selFirst = static_cast<int16_t>(c.selFirst);
    in.selLast = static_cast<int16_t>(c.selLast);
    in.count = c.count;
    in.random = c.random;
    in.selected = [&c](int row) {
        return c.selected.contains(row);
    };
    in.marked = [&c](int row) {
        return c.starred.contains(row);
    };
    in.draw = [&c, &used] {
        return c.draws.at(used++ % c.draws.size());
    };
    const NextEntry next = changer::nextEntry(in);
    EXPECT_EQ(next.selFirst, c.expected.selFirst);
    EXPECT_EQ(next.selLast, c.expected.selLast);
    EXPECT_EQ(next.select, c.expected.select);
    EXPECT_EQ(used, c.drawsUsed);
}

INSTANTIATE_TEST_SUITE_P(
        Steps, NextEntryTest,
        ::testing::Values(
                NextCase{"ListOrderNext", 1, 1, 3, false, {}, {}, {}, {2, 2, true}, 0},
                NextCase{"ListOrderWraps", 2, 2, 3, false, {}, {}, {}, {0, 0, true}, 0},
                NextCase{"OneEntryAgain", 0, 0, 1, false, {}, {}, {}, {0, 0, true}, 0},
                NextCase{
                        "RangeTakesNextSelected", 2, 7, 9, false, {5, 7}, {}, {}, {5, 7, false}, 0},
                NextCase{"RangeSkipsGaps", 5, 7, 9, true, {7}, {}, {}, {7, 7, false}, 0},
                NextCase{"RangeWithNothingLeftStays", 2, 7, 9, false, {}, {}, {}, {2, 7, false}, 0},
                NextCase{"InvertedRangeStays", 5, 2, 9, false, {}, {}, {}, {5, 2, false}, 0},
                NextCase{"RandomFirstFreeDraw",
                         1,
                         1,
                         6,
                         true,
                         {},
                         {0, 2, 4},
                         {0.0, 0.4, 0.6},
                         {3, 3, true},
                         3},
                NextCase{"RandomNotTheCurrentEntry",
                         3,
                         3,
                         6,
                         true,
                         {},
                         {},
                         {0.55, 0.99},
                         {5, 5, true},
                         2},
                NextCase{"RandomEveryDrawFailsTakesTheLast",
                         1,
                         1,
                         2,
                         true,
                         {},
                         {0},
                         {0.1, 0.2, 0.3, 0.7},
                         {0, 0, true},
                         changer::kRandomDraws},
                NextCase{"RandomOneEntryShowsItAgain",
                         0,
                         0,
                         1,
                         true,
                         {},
                         {},
                         {0.5},
                         {0, 0, true},
                         changer::kRandomDraws}),
        testing_support::CaseName());

} // namespace
