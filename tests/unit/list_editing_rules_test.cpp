// The rules of the list editing commands: moves checked against the step-by-step
// take-out-and-insert walk they replace, the selection after a delete, the star and
// the words written in place, and the walk down the file box.
#include "list/list_editing_rules.h"
#include "list/list_entry.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

using list::RowFlags;

// "A B* C" -> flags and names: a star marks a selected entry.
struct Lettered
{
    QStringList names;
    RowFlags selected;
};

Lettered lettered(const QString &list)
{
    Lettered result;
    for (const QString &item : list.split(u' ', Qt::SkipEmptyParts)) {
        result.names << item.left(1);
        result.selected << item.endsWith(u'*');
    }
    return result;
}

QString orderText(const Lettered &before, const QList<int> &order)
{
    QStringList items;
    for (int from : order)
        items << before.names[from] + (before.selected[from] ? QStringLiteral("*") : QString());
    return items.join(u' ');
}

// The walk the commands are described by: take one unselected entry out of the list and
// insert it again behind (up) or in front of (down) the run of selected entries.
QList<int> steppedMove(RowFlags flags, int first, int last, bool up)
{
    const int count = static_cast<int>(flags.size());
    QList<int> items(count);
    std::iota(items.begin(), items.end(), 0);
    if (up) {
        last = std::min(last, count - 1);
        for (int i = first - 1; i <= last - 1; ++i) {
            if (i < 0 || flags[i] || !flags[i + 1])
                continue;
            const int item = items.takeAt(i);
            const bool flag = flags.takeAt(i);
            int at = last;
            for (int j = i; j <= last - 1; ++j) {
                if (!flags[j]) {
                    at = j;
                    break;
                }
            }
            items.insert(at, item);
            flags.insert(at, flag);
            i = at;
        }
    } else {
        for (int i = last + 1; i >= first + 1; --i) {
            if (i >= count || flags[i] || !flags[i - 1])
                continue;
            const int item = items.takeAt(i);
            const bool flag = flags.takeAt(i);
            int at = first;
            for (int j = i - 1; j >= first + 1; --j) {
                if (!flags[j]) {
                    at = j + 1;
                    break;
                }
            }
            items.insert(at, item);
            flags.insert(at, flag);
            i = at;
        }
    }
    return items;
}

struct MoveCase
{
    const char *name;
    const char *before;
    bool up;
    const char *after;
    int first;
    int last;
};

void PrintTo(const MoveCase &c, std::ostream *out)
{
    *out << c.name;
}

class MoveTest : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveTest, GivesTheExactOrderAndRange)
{
    const MoveCase &c = GetParam();
    const Lettered before = lettered(QString::fromUtf8(c.before));
    const auto [first, last] = [&] {
        const auto runs = list::selectedRuns(before.selected);
        return std::pair{runs.front().first, runs.back().second};
    }();
    const list::MoveResult result = c.up ? list::moveSelectionUp(before.selected, first, last)
                                         : list::moveSelectionDown(before.selected, first, last);
    EXPECT_EQ(orderText(before, result.order).toStdString(), c.after);
    EXPECT_EQ(result.moved, QString::fromUtf8(c.before) != QString::fromUtf8(c.after));
    EXPECT_EQ(result.first, c.first);
    EXPECT_EQ(result.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
        ListEditingRules, MoveTest,
        ::testing::Values(
                MoveCase{"SplitUp", "A B* C D* E", true, "B* A D* C E", 0, 2},
                MoveCase{"SplitDown", "A* B C* D* E", false, "B A* E C* D*", 1, 4},
                MoveCase{"UpWithTheFirstAtTheTop", "A* B C* D", true, "A* C* B D", 0, 1},
                MoveCase{"DownWithTheLastAtTheBottom", "A B* C D*", false, "A C B* D*", 2, 3},
                MoveCase{"UpWithOnlyTheTopRun", "A* B* C D", true, "A* B* C D", 0, 1},
                MoveCase{"DownWithOnlyTheLast", "A B C D*", false, "A B C D*", 3, 3},
                MoveCase{"UpWithARunAtEachEnd", "A* B* C D* E*", true, "A* B* D* E* C", 0, 3},
                MoveCase{"DownWithARunAtEachEnd", "A* B* C D* E*", false, "C A* B* D* E*", 1, 4},
                MoveCase{"UpWithEveryOther", "A* B C* D E* F", true, "A* C* B E* D F", 0, 3},
                MoveCase{"DownWithEveryOther", "A B* C D* E F*", false, "A C B* E D* F*", 2, 5},
                MoveCase{"UpWithOneInTheMiddle", "A B C* D", true, "A C* B D", 1, 1},
                MoveCase{"DownWithAll", "A* B* C*", false, "A* B* C*", 0, 2}),
        [](const ::testing::TestParamInfo<MoveCase> &info) { return info.param.name; });

// Every selection of up to seven entries, with its own range and with wider ones (as a
// range kept from a previous press may be), against the step-by-step walk.
TEST(ListEditingRules, MovesMatchTheStepByStepWalkOnEverySmallList)
{
    for (int count = 1; count <= 7; ++count) {
        for (int mask = 1; mask < (1 << count); ++mask) {
            RowFlags flags(count);
            for (int i = 0; i < count; ++i)
                flags[i] = (mask >> i) & 1;
            const auto runs = list::selectedRuns(flags);
            for (int first = 0; first <= runs.front().first; ++first) {
                for (int last = runs.back().second; last <= count + 1; ++last) {
                    for (const bool up : {true, false}) {
                        SCOPED_TRACE(testing::Message()
                                     << "count " << count << " mask " << mask << " range " << first
                                     << ".." << last << (up ? " up" : " down"));
                        const list::MoveResult result = up
                                ? list::moveSelectionUp(flags, first, last)
                                : list::moveSelectionDown(flags, first, last);
                        const QList<int> expected = steppedMove(flags, first, last, up);
                        ASSERT_EQ(result.order, expected);
                        QList<int> identity(count);
                        std::iota(identity.begin(), identity.end(), 0);
                        EXPECT_EQ(result.moved, expected != identity);
                        // The range afterwards is where the selected entries are.
                        RowFlags after(count);
                        for (int i = 0; i < count; ++i)
                            after[i] = flags[expected[i]];
                        const auto afterRuns = list::selectedRuns(after);
                        EXPECT_EQ(result.first, afterRuns.front().first);
                        EXPECT_EQ(result.last, afterRuns.back().second);
                    }
                }
            }
        }
    }
}

TEST(ListEditingRules, ARunHeldAtTheTopMovesDownWhole)
{
    // Up at the top changes nothing and the range keeps both entries, so the next
    // press down moves them together.
    const RowFlags flags{true, true, false, false};
    const list::MoveResult up = list::moveSelectionUp(flags, 0, 1);
    EXPECT_FALSE(up.moved);
    EXPECT_EQ(up.first, 0);
    EXPECT_EQ(up.last, 1);
    const list::MoveResult down = list::moveSelectionDown(flags, up.first, up.last);
    EXPECT_EQ(down.order, (QList<int>{2, 0, 1, 3}));
    EXPECT_EQ(down.first, 1);
    EXPECT_EQ(down.last, 2);
}

TEST(ListEditingRules, ALongScatteredSelectionMovesInOnePass)
{
    const int count = 32767;
    RowFlags flags(count, false);
    for (int i = 1; i < count; i += 3)
        flags[i] = true;
    const int lastSelected = count - 1 - (count - 2) % 3;
    const list::MoveResult up = list::moveSelectionUp(flags, 1, lastSelected);
    // Every selected entry went one place up, each entry above it one place down.
    for (int i = 1; i < count; i += 3) {
        ASSERT_EQ(up.order[i - 1], i);
        ASSERT_EQ(up.order[i], i - 1);
    }
    EXPECT_EQ(up.first, 0);
    EXPECT_EQ(up.last, lastSelected - 1);
}

struct DeleteCase
{
    const char *name;
    int count;
    QList<int> removed;
    int selectedAfter;
    int current;
    int currentAfter;
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class DeleteTest : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(DeleteTest, SelectsAndFocusesTheEntryThatFollows)
{
    const DeleteCase &c = GetParam();
    RowFlags removed(c.count, false);
    for (int row : c.removed)
        removed[row] = true;
    const int newCount = c.count - static_cast<int>(c.removed.size());
    // The last entry taken out, counted where it stood when it went.
    const int last
            = c.removed.isEmpty() ? 0 : c.removed.back() - static_cast<int>(c.removed.size()) + 1;
    const int selected
            = list::rowSelectedAfterDelete(static_cast<int>(c.removed.size()), last, newCount);
    EXPECT_EQ(selected, c.selectedAfter);
    EXPECT_EQ(list::currentAfterDelete(removed, c.current, selected), c.currentAfter);
}

INSTANTIATE_TEST_SUITE_P(
        ListEditingRules, DeleteTest,
        ::testing::Values(DeleteCase{"OneInTheMiddle", 5, {2}, 2, 2, 2},
                          DeleteCase{"TheFirst", 3, {0}, 0, 0, 0},
                          DeleteCase{"TheLast", 5, {4}, 3, 4, 3},
                          DeleteCase{"TheOnlyOne", 1, {0}, -1, 0, -1},
                          DeleteCase{"OneWhileAnotherIsCurrent", 5, {1}, 1, 3, 1},
                          DeleteCase{"SeveralWithTheCurrentKept", 6, {1, 4}, -1, 3, 2},
                          DeleteCase{"SeveralWithTheCurrentGone", 6, {1, 2, 3}, -1, 2, 1},
                          DeleteCase{"SeveralAtTheEnd", 6, {4, 5}, -1, 5, 3},
                          DeleteCase{"Everything", 3, {0, 1, 2}, -1, 1, -1},
                          DeleteCase{"NoCurrent", 4, {0, 2}, -1, -1, -1}),
        [](const ::testing::TestParamInfo<DeleteCase> &info) { return info.param.name; });

TEST(ListEditingRules, TheFirstSelectedEntryDecidesTheStar)
{
    EXPECT_EQ(list::toggledStarSlot(QStringLiteral("☆ 全体 このまま  /a.jpg")), list::kUnmarked);
    EXPECT_EQ(list::toggledStarSlot(QStringLiteral("　 全体 このまま  /a.jpg")), list::kStarMark);
    // A missing file's mark is not a star: the press stars it.
    EXPECT_EQ(list::toggledStarSlot(QStringLiteral("？ 全体 このまま  /a.jpg")), list::kStarMark);
    EXPECT_EQ(list::toggledStarSlot(QString()), list::kStarMark);
}

struct WordCase
{
    const char *name;
    const char *entry;
    char field; // 's' star, 'm' mode, 'r' rotation
    const char *word;
    const char *after;
};

void PrintTo(const WordCase &c, std::ostream *out)
{
    *out << c.name;
}

class WordTest : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(WordTest, ReplacesTheFieldInPlace)
{
    const WordCase &c = GetParam();
    const QString entry = QString::fromUtf8(c.entry);
    const QString word = QString::fromUtf8(c.word);
    QString after;
    switch (c.field) {
    case 's':
        after = list::withStarSlot(entry, word.front());
        break;
    case 'm':
        after = list::withModeWord(entry, word);
        break;
    default:
        after = list::withRotationWord(entry, word);
        break;
    }
    EXPECT_EQ(after.toStdString(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
        ListEditingRules, WordTest,
        ::testing::Values(WordCase{"Star", "　 中央 左まわり  /p/全体 右まわり.jpg", 's', "☆",
                                   "☆ 中央 左まわり  /p/全体 右まわり.jpg"},
                          WordCase{"Mode", "☆ 中央 左まわり  /p/全体 右まわり.jpg", 'm', "指定",
                                   "☆ 指定 左まわり  /p/全体 右まわり.jpg"},
                          WordCase{"Rotation", "☆ 中央 左まわり  /p/全体 右まわり.jpg", 'r',
                                   "このまま", "☆ 中央 このまま  /p/全体 右まわり.jpg"},
                          WordCase{"SameWord", "　 全体 右まわり  /a", 'r', "右まわり",
                                   "　 全体 右まわり  /a"},
                          WordCase{"ShortText", "　 全", 'm', "中央", "　 中"},
                          WordCase{"TooShortForTheField", "　 全", 'r', "左まわり", "　 全"},
                          WordCase{"Empty", "", 's', "☆", ""}),
        [](const ::testing::TestParamInfo<WordCase> &info) { return info.param.name; });

TEST(ListEditingRules, OneAddedFileWalksDownTheFileBox)
{
    const list::FileWalk middle = list::fileWalkAfterAdd({2}, 5);
    EXPECT_EQ(middle.deselect, 2);
    EXPECT_EQ(middle.select, 3);
    const list::FileWalk last = list::fileWalkAfterAdd({4}, 5);
    EXPECT_EQ(last.deselect, 4);
    EXPECT_EQ(last.select, -1);
    for (const QList<int> &several : {QList<int>{}, QList<int>{1, 3}}) {
        const list::FileWalk none = list::fileWalkAfterAdd(several, 5);
        EXPECT_EQ(none.deselect, -1);
        EXPECT_EQ(none.select, -1);
    }
}

TEST(ListEditingRules, RunsOfSelectedRows)
{
    using Runs = QList<std::pair<int, int>>;
    EXPECT_EQ(list::selectedRuns({}), Runs{});
    EXPECT_EQ(list::selectedRuns({false, false}), Runs{});
    EXPECT_EQ(list::selectedRuns({true, true, false, true, false, true, true}),
              (Runs{{0, 1}, {3, 3}, {5, 6}}));
}

} // namespace
