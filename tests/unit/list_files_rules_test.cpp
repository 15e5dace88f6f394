// The rules behind several list files: which file a recent-list caption opens and
// names (bare names lie in the program's folder), and where unsaved changes are kept
// when nobody can be asked about them.
#include "list/recent_lists.h"
#include "list/recovery_copy.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kAppDir = QStringLiteral("/home/u/kaleidon/");

struct NamesCase
{
    const char *name;
    const char *caption;
    const char *path;
    bool names;
};

void PrintTo(const NamesCase &c, std::ostream *out)
{
    *out << c.name;
}

class NamesListFileTest : public ::testing::TestWithParam<NamesCase>
{
};

TEST_P(NamesListFileTest, CaptionNamesTheListFile)
{
    const NamesCase &c = GetParam();
    EXPECT_EQ(list::namesListFile(QString::fromUtf8(c.caption), QString::fromUtf8(c.path), kAppDir),
              c.names);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, NamesListFileTest,
        ::testing::Values(
                NamesCase{"SameFullPath", "/lists/a.txt", "/lists/a.txt", true},
                NamesCase{"OtherFile", "/lists/a.txt", "/lists/b.txt", false},
                NamesCase{"BareCaptionAndItsFileInAppDir", "a.txt", "/home/u/kaleidon/a.txt", true},
                NamesCase{"FullCaptionAndTheBareName", "/home/u/kaleidon/a.txt", "a.txt", true},
                NamesCase{"BareCaptionAndASameNamedFileElsewhere", "a.txt", "/lists/a.txt", false},
                NamesCase{"SameBareName", "a.txt", "a.txt", true},
                NamesCase{"FreeSlotNamesNothing", "", "", false},
                NamesCase{"FreeSlotAndAPath", "", "/lists/a.txt", false},
                NamesCase{"NoListFile", "a.txt", "", false},
                NamesCase{"CaseMatters", "/lists/A.txt", "/lists/a.txt", false}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(RecentListPathTest, BareNamesLieInAppDirOthersAreThemselves)
{
    EXPECT_EQ(list::recentListPath(QStringLiteral("a.txt"), kAppDir), kAppDir + "a.txt");
    EXPECT_EQ(list::recentListPath(QStringLiteral("/lists/a.txt"), kAppDir),
              QStringLiteral("/lists/a.txt"));
    EXPECT_EQ(list::recentListPath(QStringLiteral("sub/a.txt"), kAppDir),
              QStringLiteral("sub/a.txt"));
    EXPECT_EQ(list::recentListPath(QString(), kAppDir), QString());
}

struct RecoveryCase
{
    const char *name;
    const char *listFile;
    const char *folder;
    std::vector<const char *> taken;
    const char *expected;
};

void PrintTo(const RecoveryCase &c, std::ostream *out)
{
    *out << c.name;
}

class RecoveryCopyTest : public ::testing::TestWithParam<RecoveryCase>
{
};

TEST_P(RecoveryCopyTest, NamedAfterTheListNeverTheListItself)
{
    const RecoveryCase &c = GetParam();
    QSet<QString> taken;
    for (const char *t : c.taken)
        taken.insert(QString::fromUtf8(t));
    taken.insert(QString::fromUtf8(c.listFile));
    const QString copy
            = list::recoveryCopyPath(QString::fromUtf8(c.listFile), QString::fromUtf8(c.folder),
                                     [&](const QString &p) { return taken.contains(p); });
    EXPECT_EQ(copy, QString::fromUtf8(c.expected));
    EXPECT_NE(copy, QString::fromUtf8(c.listFile));
}

INSTANTIATE_TEST_SUITE_P(
        Cases, RecoveryCopyTest,
        ::testing::Values(
                RecoveryCase{"DefaultList",
                             "/d/Kaleidon壁紙ﾘｽﾄ.txt",
                             "/d",
                             {},
                             "/d/Kaleidon壁紙ﾘｽﾄ_未保存の変更.txt"},
                RecoveryCase{"FolderWithSlash", "/d/a.txt", "/d/", {}, "/d/a_未保存の変更.txt"},
                RecoveryCase{
                        "OtherFolder", "/ro/a.txt", "/home/u", {}, "/home/u/a_未保存の変更.txt"},
                RecoveryCase{"NoSuffixGetsTxt", "/d/list", "/d", {}, "/d/list_未保存の変更.txt"},
                RecoveryCase{
                        "DotInFolderOnly", "/d.x/list", "/d.x", {}, "/d.x/list_未保存の変更.txt"},
                RecoveryCase{"NoListFile",
                             "",
                             "/home/u",
                             {},
                             "/home/u/Kaleidon壁紙ﾘｽﾄ_未保存の変更.txt"},
                RecoveryCase{"BareListName", "a.txt", "/home/u", {}, "/home/u/a_未保存の変更.txt"},
                RecoveryCase{"DotFile", "/d/.list", "/d", {}, "/d/.list_未保存の変更.txt"},
                RecoveryCase{"TakenNamesAreSkipped",
                             "/d/a.txt",
                             "/d",
                             {"/d/a_未保存の変更.txt", "/d/a_未保存の変更(2).txt"},
                             "/d/a_未保存の変更(3).txt"},
                RecoveryCase{"CopyOfACopy",
                             "/d/a_未保存の変更.txt",
                             "/d",
                             {},
                             "/d/a_未保存の変更_未保存の変更.txt"}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(RecoveryCopyLimitTest, AllNamesTakenGivesNothing)
{
    EXPECT_EQ(list::recoveryCopyPath(QStringLiteral("/d/a.txt"), QStringLiteral("/d"),
                                     [](const QString &) { return true; }),
              QString());
}

} // namespace
