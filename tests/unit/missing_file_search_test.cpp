// The missing-file check's rules: marks and relinked entries, the name a missing entry
// is looked for by (old platform paths too), the comparison apart from letter case and
// the first-letter chains it must agree with, candidate order over searches, the
// wizard's texts, and collecting files below a folder.
#include "list/list_entry.h"
#include "support/case_name.h"
#include "support/file_permission_checks.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "tools/list_file_check.h"
#include "tools/missing_file_collect.h"
#include "tools/missing_file_search.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace tools;
using list::composeEntry;
using list::EntryMode;
using list::EntryRotation;

const QString kMissing = QStringLiteral("？");

TEST(MissingFileSearchTest, CheckMarksTheMissingAndUnmarksTheReturned)
{
    const QString plain = composeEntry(EntryMode::Center, EntryRotation::Left, "/p/a.jpg");
    const QString starred
            = composeEntry(EntryMode::Tile, EntryRotation::None, "/p/b.jpg", list::kStarMark);
    const QString marked = markMissing(plain);
    EXPECT_EQ(marked, kMissing + plain.mid(1));
    EXPECT_TRUE(isMissing(marked));
    EXPECT_FALSE(isMissing(plain));
    EXPECT_FALSE(isMissing(starred));

    struct Case
    {
        QString entry;
        bool exists;
        QString checked;
    };
    const Case cases[] = {
            {plain, true, plain},
            {starred, true, starred},
            {plain, false, marked},
            {starred, false, kMissing + starred.mid(1)},
            {marked, false, marked},
            // Its file came back: the mark goes, the entry is unmarked.
            {marked, true, plain},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkedEntry(c.entry, c.exists), c.checked) << c.entry.toStdString();
}

TEST(MissingFileSearchTest, RelinkedEntryKeepsModeAndRotationAndLosesTheMark)
{
    for (const EntryMode mode : {EntryMode::Tile, EntryMode::Center, EntryMode::Assigned}) {
        for (const EntryRotation rotation :
             {EntryRotation::None, EntryRotation::Left, EntryRotation::Right}) {
            const QString entry = markMissing(composeEntry(mode, rotation, "C:\\WALL\\SEA.JPG"));
            EXPECT_EQ(relinkedEntry(entry, "/home/u/sea.jpg"),
                      composeEntry(mode, rotation, "/home/u/sea.jpg", list::kUnmarked));
        }
    }
}

struct NameCase
{
    std::string name;
    QString path;
    QString fileName;
};

void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.name;
}

class MissingFileNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(MissingFileNameTest, Name)
{
    EXPECT_EQ(missingFileName(GetParam().path), GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
        Paths, MissingFileNameTest,
        ::testing::Values(NameCase{"native", "/home/u/Pictures/sea.jpg", "sea.jpg"},
                          NameCase{"native_backslash_is_a_letter", "/p/a\\b.jpg", "a\\b.jpg"},
                          NameCase{"old_drive_path", "C:\\WALL\\SEA.JPG", "SEA.JPG"},
                          NameCase{"old_network_path", "\\\\server\\share\\x.bmp", "x.bmp"},
                          NameCase{"old_drive_relative", "C:SEA.JPG", "SEA.JPG"},
                          NameCase{"old_japanese", "D:\\壁紙\\海.JPG", "海.JPG"},
                          NameCase{"bare_name", "sea.jpg", "sea.jpg"},
                          NameCase{"folder_only", "/p/", ""}, NameCase{"empty", "", ""}),
        testing_support::CaseName());

TEST(MissingFileSearchTest, NamesCompareApartFromLetterCaseAndShareTheirChain)
{
    struct Case
    {
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
            {"Photo.JPG", "photo.jpg", true},
            {"photo.jpg", "photo.jpeg", false},
            {"photo.jpg", "photo.jpg ", false},
            {"ÄPFEL.jpg", "äpfel.JPG", true},
            {"ＳＥＡ.JPG", "ｓｅａ.jpg", true},
            // The Kelvin sign folds to "k".
            {"\u212Aite.png", "kite.png", true},
            {"ΣΟΦΙΑ.gif", "σοφια.GIF", true},
            // Half-width and full-width kana are different names.
            {"ｻﾝﾌﾟﾙ.jpg", "サンプル.jpg", false},
            {"1.jpg", "1.JPG", true},
            {"a.jpg", "b.jpg", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sameFileName(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
        if (c.same) {
            EXPECT_EQ(letterChain(c.a), letterChain(c.b)) << c.a.toStdString();
        }
    }
    EXPECT_EQ(letterChain("apple.jpg"), 0);
    EXPECT_EQ(letterChain("Zebra.jpg"), 25);
    EXPECT_EQ(letterChain("\u212Aite.png"), 10);
    EXPECT_EQ(letterChain("1.jpg"), 26);
    EXPECT_EQ(letterChain("_a.jpg"), 26);
    EXPECT_EQ(letterChain("海.jpg"), 26);
    EXPECT_EQ(letterChain("Ａ.jpg"), 26);
    EXPECT_EQ(letterChain(""), 26);
}

TEST(MissingFileSearchTest, CandidatesStandInCollectionOrderLaterSearchesInFront)
{
    const QStringList rows = {"Sea.jpg", "cat.png", "gone.bmp", "海.jpg"};
    CandidateStore store;
    store.reset(rows.size());
    QList<bool> found;

    // First search: the root folder's files, then a sub-folder's.
    const QStringList names1 = {"sea.JPG", "dog.png", "海.jpg", "SEA.jpg", "sea.jpeg"};
    const QStringList paths1
            = {"/x/sea.JPG", "/x/dog.png", "/x/海.jpg", "/x/sub/SEA.jpg", "/x/sub/sea.jpeg"};
    EXPECT_EQ(matchMissingNames(rows, names1, paths1, store, found), 2);
    EXPECT_EQ(found, QList<bool>({true, false, false, true}));
    EXPECT_EQ(store.candidates(0), QStringList({"/x/sea.JPG", "/x/sub/SEA.jpg"}));
    EXPECT_EQ(store.candidates(3), QStringList({"/x/海.jpg"}));
    EXPECT_EQ(store.rowsWithCandidates(), 2);

    // A second search: its finds go in front; the same file found again stands twice.
    const QStringList names2 = {"Cat.PNG", "sea.jpg", "sea.JPG"};
    const QStringList paths2 = {"/y/Cat.PNG", "/y/sea.jpg", "/x/sea.JPG"};
    EXPECT_EQ(matchMissingNames(rows, names2, paths2, store, found), 2);
    EXPECT_EQ(found, QList<bool>({true, true, false, false}));
    EXPECT_EQ(store.candidates(0),
              QStringList({"/y/sea.jpg", "/x/sea.JPG", "/x/sea.JPG", "/x/sub/SEA.jpg"}));
    EXPECT_EQ(store.candidates(1), QStringList({"/y/Cat.PNG"}));
    EXPECT_FALSE(store.has(2));
    EXPECT_EQ(store.rowsWithCandidates(), 3);

    // Dropping unlinks the head; a row without candidates has nothing to drop.
    EXPECT_TRUE(store.dropFirst(1));
    EXPECT_FALSE(store.has(1));
    EXPECT_FALSE(store.dropFirst(1));
    EXPECT_TRUE(store.dropFirst(0));
    EXPECT_EQ(store.candidates(0).constFirst(), "/x/sea.JPG");
    EXPECT_EQ(store.rowsWithCandidates(), 2);

    // Out of range rows are none.
    EXPECT_FALSE(store.has(-1));
    EXPECT_FALSE(store.has(4));
    store.add(9, "/z");
    EXPECT_TRUE(store.candidates(9).isEmpty());

    store.reset(rows.size());
    EXPECT_EQ(store.rowsWithCandidates(), 0);
}

TEST(MissingFileSearchTest, MatchingReportsItsProgress)
{
    CandidateStore store;
    store.reset(2);
    QList<bool> found;
    QList<qsizetype> indexed;
    QList<qsizetype> matched;
    MatchProgress progress;
    progress.indexing = [&](qsizetype k, qsizetype n) {
        EXPECT_EQ(n, 3);
        indexed.append(k);
    };
    progress.matching = [&](qsizetype r, qsizetype n) {
        EXPECT_EQ(n, 2);
        matched.append(r);
    };
    matchMissingNames({"a", "b"}, {"x", "y", "z"}, {"/x", "/y", "/z"}, store, found, progress);
    EXPECT_EQ(indexed, QList<qsizetype>({0, 1, 2}));
    EXPECT_EQ(matched, QList<qsizetype>({0, 1}));
}

TEST(MissingFileSearchTest, Texts)
{
    EXPECT_EQ(missingRowsText(3), "次の 3 個のﾌｧｲﾙが見つかりませんでした。");
    EXPECT_EQ(checkResultText(0), "ﾌｧｲﾙは全て見つかりました。");
    EXPECT_EQ(checkResultText(3), "3個のﾌｧｲﾙが見つかりませんでした。");
    struct Case
    {
        qsizetype found;
        qsizetype with;
        qsizetype rows;
        QString text;
    };
    const Case cases[] = {
            {2, 2, 3,
             "このﾌｫﾙﾀﾞから 2 個のﾌｧｲﾙが見つかりました。1 個のﾌｧｲﾙがまだ見つかっていません。"},
            {1, 3, 3,
             "このﾌｫﾙﾀﾞから 1 個のﾌｧｲﾙが見つかりました。0 個のﾌｧｲﾙがまだ見つかっていません。"},
            {3, 3, 3, "このﾌｫﾙﾀﾞから 3 個のﾌｧｲﾙが見つかりました。全てのﾌｧｲﾙが見つかりました。"},
            {0, 0, 2, "このﾌｫﾙﾀﾞからは一つも見つかりません。2 個のﾌｧｲﾙがまだ見つかっていません。"},
            {0, 1, 2, "このﾌｫﾙﾀﾞからは一つも見つかりません。1 個のﾌｧｲﾙがまだ見つかっていません。"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(searchResultText(c.found, c.with, c.rows), c.text) << c.found << "/" << c.rows;
}

class MissingFileCollectTest : public testing_support::KaleidonTest
{
protected:
    void file(const QString &name)
    {
        const QString full = path("T/" + name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString root() const { return path("T"); }
};

TEST_F(MissingFileCollectTest, KeepsOnlyTheWantedNamesFolderFirst)
{
    for (const char *name : {"sea.jpg", "other.jpg", "b/SEA.JPG", "a/Sea.jpg", "a/deep/sea.jpg",
                             ".hidden/sea.jpg", "a/.sea.jpg", "c/cat.png"})
        file(name);
    ASSERT_TRUE(QFile::link(root() + "/a", root() + "/loop"));
    ASSERT_TRUE(QFile::link(root() + "/a", root() + "/a/deep/back"));

    const CollectedFiles all
            = collectNamedFiles(root(), true, {"SEA.jpg", "Cat.PNG", "none.gif"}, {}, {});
    EXPECT_EQ(all.paths,
              QStringList({root() + "/sea.jpg", root() + "/a/Sea.jpg", root() + "/a/deep/sea.jpg",
                           root() + "/b/SEA.JPG", root() + "/c/cat.png"}));
    EXPECT_EQ(all.names, QStringList({"sea.jpg", "Sea.jpg", "sea.jpg", "SEA.JPG", "cat.png"}));
    EXPECT_FALSE(all.stopped);

    const CollectedFiles one = collectNamedFiles(root(), false, {"sea.jpg", "cat.png"}, {}, {});
    EXPECT_EQ(one.paths, QStringList({root() + "/sea.jpg"}));
    EXPECT_EQ(one.folders, 1);
}

// Depth-first: everything below "pics" before "pics-2", though "pics-2/" sorts before
// "pics/" by character code ("-" is below "/").
TEST_F(MissingFileCollectTest, CollectsDepthFirstEachFolderBeforeTheNext)
{
    for (const char *name : {"pics-2/a.jpg", "pics/old/a.jpg", "pics/a.jpg", "pics/old/x/a.jpg",
                             "pics/p/a.jpg", "a.jpg"})
        file(name);
    const CollectedFiles all = collectNamedFiles(root(), true, {"a.jpg"}, {}, {});
    EXPECT_EQ(all.paths,
              QStringList({root() + "/a.jpg", root() + "/pics/a.jpg", root() + "/pics/old/a.jpg",
                           root() + "/pics/old/x/a.jpg", root() + "/pics/p/a.jpg",
                           root() + "/pics-2/a.jpg"}));
}

TEST_F(MissingFileCollectTest, UnreadableFoldersAddNothingAndStopEndsTheWalk)
{
    for (const char *name : {"sea.jpg", "locked/sea.jpg", "open/sea.jpg", "z/sea.jpg"})
        file(name);
    const QByteArray locked = QFile::encodeName(root() + "/locked");
    {
        testing_support::ScopedFilePermissionChecks obeyModes;
        ASSERT_EQ(chmod(locked.constData(), 0), 0);
        const CollectedFiles files = collectNamedFiles(root(), true, {"sea.jpg"}, {}, {});
        chmod(locked.constData(), 0755);
        EXPECT_EQ(files.paths,
                  QStringList(
                          {root() + "/sea.jpg", root() + "/open/sea.jpg", root() + "/z/sea.jpg"}));
    }

    QStringList told;
    const CollectedFiles stopped = collectNamedFiles(
            root(), true, {"sea.jpg"}, [&](const QString &folder) { told.append(folder); },
            [&] { return told.size() == 2; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(stopped.paths, QStringList({root() + "/sea.jpg", root() + "/locked/sea.jpg"}));
}

TEST_F(MissingFileCollectTest, EntryFileExistsOnlyForFullPathsToFiles)
{
    file("sea.jpg");
    ASSERT_TRUE(QFile::link(root() + "/sea.jpg", root() + "/link.jpg"));
    ASSERT_TRUE(QFile::link(root() + "/gone.jpg", root() + "/dangling.jpg"));
    EXPECT_TRUE(entryFileExists(root() + "/sea.jpg"));
    EXPECT_TRUE(entryFileExists(root() + "/link.jpg"));
    EXPECT_FALSE(entryFileExists(root() + "/SEA.JPG"));
    EXPECT_FALSE(entryFileExists(root() + "/dangling.jpg"));
    EXPECT_FALSE(entryFileExists(root()));
    EXPECT_FALSE(entryFileExists(""));
    // Relative to the current folder, the old platform's path would name a file here.
    file("C:\\WALL\\SEA.JPG");
    EXPECT_FALSE(entryFileExists("T/C:\\WALL\\SEA.JPG"));
    EXPECT_FALSE(entryFileExists("C:\\WALL\\SEA.JPG"));
}

} // namespace
