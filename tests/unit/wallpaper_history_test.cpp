// The wallpapers of a run: going back and forward, a new one after going back, entries
// that left the list, the limit; and where a wallpaper's entry is found in the list.
#include "changer/wallpaper_history.h"
#include "list/list_entry.h"
#include "support/case_name.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using changer::ShownWallpaper;
using changer::WallpaperHistory;

// Steps: "+a" adds a; "<a" goes back and finds a, "<" finds none; ">a" and ">" forward;
// "-a" takes a out of the list, "=a" puts it back; "?1" and "?0": whether back would go.
struct HistoryCase
{
    const char *name;
    QStringList steps;
};

void PrintTo(const HistoryCase &c, std::ostream *os)
{
    *os << c.name;
}

class WallpaperHistoryTest : public ::testing::TestWithParam<HistoryCase>
{
};

TEST_P(WallpaperHistoryTest, Steps)
{
    WallpaperHistory history;
    QSet<QString> gone;
    const changer::HistoryRowOf rowOf = [&gone](const ShownWallpaper &shown) {
        return gone.contains(shown.entry) ? -1 : shown.entry.size();
    };
    for (const QString &step : GetParam().steps) {
        SCOPED_TRACE(step.toStdString());
        const QChar op = step.at(0);
        const QString name = step.mid(1);
        if (op == QLatin1Char('+')) {
            history.add({0, name, QStringLiteral("N")});
        } else if (op == QLatin1Char('<') || op == QLatin1Char('>')) {
            const auto found
                    = op == QLatin1Char('<') ? history.back(rowOf) : history.forward(rowOf);
            ASSERT_EQ(found.has_value(), !name.isEmpty());
            if (found) {
                EXPECT_EQ(found->entry, name);
                // The row it was found at now.
                EXPECT_EQ(found->row, name.size());
            }
        } else if (op == QLatin1Char('-')) {
            gone.insert(name);
        } else if (op == QLatin1Char('=')) {
            gone.remove(name);
        } else {
            EXPECT_EQ(history.canGoBack(rowOf), name == QLatin1String("1"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
        Runs, WallpaperHistoryTest,
        ::testing::Values(
                HistoryCase{"EmptyGoesNowhere", {"?0", "<", ">"}},
                HistoryCase{"OneWallpaperHasNothingBefore", {"+a", "?0", "<", ">"}},
                HistoryCase{"BackToTheFirstAndForwardToTheLast",
                            {"+a", "+b", "+c", "?1", "<b", "<a", "?0", "<", ">b", ">c", ">", "<b"}},
                HistoryCase{"ANewWallpaperAfterGoingBackDropsTheWayForward",
                            {"+a", "+b", "+c", "<b", "<a", "+d", ">", "<a", "<", ">d"}},
                HistoryCase{"EntriesThatLeftTheListArePassedOver",
                            {"+a", "+b", "+c", "-b", "<a", ">c", "=b", "<b"}},
                HistoryCase{"NothingLeftBeforeKeepsThePlace",
                            {"+a", "+b", "-a", "?0", "<", ">", "=a", "?1", "<a"}},
                HistoryCase{"TheSamePictureTwiceIsTwoSteps", {"+a", "+a", "<a", "<", ">a"}}),
        testing_support::CaseName());

TEST(WallpaperHistoryLimitTest, TheNewestHundredAreKept)
{
    WallpaperHistory history;
    const changer::HistoryRowOf everyRow = [](const ShownWallpaper &) {
        return 0;
    };
    for (int i = 0; i < 105; ++i)
        history.add({0, QString::number(i), QStringLiteral("N")});
    EXPECT_EQ(history.size(), WallpaperHistory::kLimit);
    std::optional<ShownWallpaper> oldest;
    for (std::size_t i = 1; i < WallpaperHistory::kLimit; ++i)
        oldest = history.back(everyRow);
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->entry, QStringLiteral("5"));
    EXPECT_FALSE(history.back(everyRow));
    EXPECT_EQ(history.place(), 0);
}

// Entries as the list holds them, by row.
const QStringList kList{
        list::composeEntry(list::EntryMode::Center, list::EntryRotation::None,
                           QStringLiteral("/p/海.png"), list::kStarMark),
        list::composeEntry(list::EntryMode::Tile, list::EntryRotation::Left,
                           QStringLiteral("/p/山.png")),
        list::composeEntry(list::EntryMode::Assigned, list::EntryRotation::Right,
                           QStringLiteral("/p/海.png")),
};

struct RowCase
{
    const char *name;
    int row; // remembered
    QString entry; // with its star slot, which is not compared
    int expected;
};

void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

class HistoryRowTest : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(HistoryRowTest, Found)
{
    const RowCase &c = GetParam();
    const ShownWallpaper shown{c.row, c.entry.mid(1), QStringLiteral("N")};
    EXPECT_EQ(changer::historyRow(shown, static_cast<int>(kList.size()),
                                  [](int row) { return kList.value(row); }),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
        Entries, HistoryRowTest,
        ::testing::Values(
                // A star put on the entry since does not matter.
                RowCase{"AtItsRow", 0,
                        list::composeEntry(list::EntryMode::Center, list::EntryRotation::None,
                                           QStringLiteral("/p/海.png")),
                        0},
                RowCase{"MovedInTheList", 0, kList[1], 1}, RowCase{"RowPastTheEnd", 7, kList[1], 1},
                // The same picture as an assigned entry at row 2 is the same entry.
                RowCase{"SameEntryBeforeSamePicture", 0, kList[2], 2},
                // Mode or rotation changed since: the picture's first entry.
                RowCase{"ModeChangedSinceFindsThePicture", 1,
                        list::composeEntry(list::EntryMode::Center, list::EntryRotation::None,
                                           QStringLiteral("/p/山.png")),
                        1},
                RowCase{"GoneFromTheList", 1,
                        list::composeEntry(list::EntryMode::Tile, list::EntryRotation::Left,
                                           QStringLiteral("/p/川.png")),
                        -1}),
        testing_support::CaseName());

} // namespace
