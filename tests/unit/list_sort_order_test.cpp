// The sort's keys, and its order checked against the exchange sort it replaces on
// thousands of random lists full of equal keys.
#include "list/list_sort_order.h"

#include <gtest/gtest.h>
#include <numeric>
#include <ostream>
#include <random>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using list::SortKey;

// The exchange sort step by step: for each place, every later place holding a strictly
// smaller key swaps with it. Also tells whether it swapped at all.
struct Exchanged
{
    QList<int> order;
    bool swapped = false;
};

Exchanged exchangeSort(const QStringList &keys)
{
    Exchanged result;
    const int n = static_cast<int>(keys.size());
    result.order.resize(n);
    std::iota(result.order.begin(), result.order.end(), 0);
    QList<int> &perm = result.order;
    for (int l = 0; l <= n - 2; ++l) {
        for (int i = l + 1; i <= n - 1; ++i) {
            if (list::lessByCharacterCode(keys[perm[i]], keys[perm[l]])) {
                std::swap(perm[l], perm[i]);
                result.swapped = true;
            }
        }
    }
    return result;
}

QStringList letters(const char *text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

TEST(ListSortOrderTest, EqualKeysEndInTheOrderTheExchangeSortGives)
{
    EXPECT_EQ(list::exchangeSortOrder(letters("B B A")), (QList<int>{2, 1, 0}));
    EXPECT_EQ(list::exchangeSortOrder(letters("C B C A")), (QList<int>{3, 1, 2, 0}));
    EXPECT_EQ(list::exchangeSortOrder(letters("A A B B")), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(list::exchangeSortOrder({}), QList<int>{});
}

TEST(ListSortOrderTest, MatchesTheExchangeSortOnRandomListsWithManyTies)
{
    std::mt19937 random(20240611);
    int lists = 0;
    // Short lists over few keys (ties everywhere), then longer ones over more keys.
    for (const auto &[length, alphabet, rounds] :
         {std::tuple{8, 2, 2000}, std::tuple{20, 3, 2000}, std::tuple{60, 5, 1000},
          std::tuple{300, 12, 200}, std::tuple{1500, 40, 20}}) {
        for (int round = 0; round < rounds; ++round) {
            const int n = std::uniform_int_distribution<int>(0, length)(random);
            std::uniform_int_distribution<int> key(0, alphabet - 1);
            QStringList keys;
            for (int i = 0; i < n; ++i) {
                // Keys of different lengths too, so a prefix orders before its extension.
                const int k = key(random);
                keys << QString(1 + k % 3, QChar(u'A' + k));
            }
            const Exchanged expected = exchangeSort(keys);
            const QList<int> order = list::exchangeSortOrder(keys);
            ASSERT_EQ(order, expected.order) << "keys: " << keys.join(u' ').toStdString();
            ASSERT_EQ(!list::isIdentityOrder(order), expected.swapped)
                    << "keys: " << keys.join(u' ').toStdString();
            ++lists;
        }
    }
    EXPECT_GT(lists, 5000);
}

TEST(ListSortOrderTest, KeysAreComparedByCharacterCode)
{
    // Code units, not letters: "Z" before "a" and before "_"; a character beyond U+FFFF
    // counts by its first code unit (D83D), so it sorts before "Ａ" (FF21).
    EXPECT_TRUE(list::lessByCharacterCode(u"Z", u"a"));
    EXPECT_TRUE(list::lessByCharacterCode(u"Z", u"_"));
    EXPECT_TRUE(list::lessByCharacterCode(u"AB", u"ABC"));
    EXPECT_FALSE(list::lessByCharacterCode(u"ABC", u"ABC"));
    EXPECT_TRUE(list::lessByCharacterCode(u"\U0001F600", u"\uFF21"));
}

struct KeyCase
{
    const char *name;
    const char16_t *path;
    SortKey key;
    const char16_t *expected;
};

// ctest lists the case by its name, the same in every run (not by its pointers' bytes).
void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class SortKeyTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(SortKeyTest, IsTakenFromTheUpperCasedPath)
{
    const KeyCase &c = GetParam();
    const QString entry = QStringLiteral("☆ 中央 左まわり  ") + QString::fromUtf16(c.path);
    EXPECT_EQ(list::sortKey(entry, c.key), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
        Keys, SortKeyTest,
        testing::Values(KeyCase{"FileName", u"/pics/Sea/wave.jpg", SortKey::FileName, u"WAVE.JPG"},
                        KeyCase{"Folder", u"/pics/Sea/wave.jpg", SortKey::Folder, u"/PICS/SEA/"},
                        KeyCase{"Extension", u"/pics/Sea/wave.Jpeg", SortKey::Extension, u"JPEG"},
                        KeyCase{"SmallAndCapitalExtensionsAreEqual", u"/p/B.gif",
                                SortKey::Extension, u"GIF"},
                        KeyCase{"DotInAFolderName", u"/V1.0/PIC", SortKey::Extension, u"0/PIC"},
                        KeyCase{"NoDotAtAll", u"/pics/wave", SortKey::Extension, u"/PICS/WAVE"},
                        KeyCase{"FullWidthLettersUpperCased", u"/p/ａｂ.png", SortKey::FileName,
                                u"ＡＢ.PNG"}),
        [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

} // namespace
