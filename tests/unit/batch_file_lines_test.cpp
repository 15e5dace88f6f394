// The script maker's lines as plain functions: the folder prefixes, the folder list,
// the target paths, quoting, and both scripts' lines for the cases that matter.
#include "support/case_name.h"
#include "support/qstring_printer.h"
#include "tools/batch_file_lines.h"
#include "tools/form6.h"
#include "tools/shell_quote.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using namespace tools;
using testing_support::CaseName;

TEST(BatchFileLinesTest, PathPrefixCountsSlashesAfterTheRoot)
{
    const struct
    {
        QString path;
        int n;
        QString prefix;
    } cases[] = {
            {"/work/pics/a.jpg", 1, "/work/"},
            {"/work/pics/a.jpg", 2, "/work/pics/"},
            {"/work/pics/a.jpg", 3, ""},
            {"/a.jpg", 1, ""},
            {"/", 1, ""},
            {"//x/a", 1, "//"},
            {"rel/a.jpg", 1, "rel/"},
            {"", 1, ""},
            {"/work/pics/a.jpg", 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathPrefix(c.path, c.n), c.prefix) << c.path.toStdString() << " " << c.n;
}

TEST(BatchFileLinesTest, AddBatchDirKeepsFirstMeetingAndLetterCase)
{
    QStringList dirs;
    int16_t count = 0;
    for (const char *folder : {"/d/", "/d/P/", "/d/p/", "/d/P/", "/d/"})
        AddBatchDir(dirs, count, QString::fromUtf8(folder));
    EXPECT_EQ(dirs, (QStringList{"/d/", "/d/P/", "/d/p/"}));
    EXPECT_EQ(count, 3);
}

TEST(BatchFileLinesTest, TargetPathKeepsFoldersBelowTheRoot)
{
    EXPECT_EQ(targetPath("/images/cats/a.jpg", "/work/", true), "/work/images/cats/a.jpg");
    EXPECT_EQ(targetPath("/images/cats/a.jpg", "/work/", false), "/work/a.jpg");
    EXPECT_EQ(targetPath("/a.jpg", "/out/", true), "/out/a.jpg");
    EXPECT_EQ(targetPath("/images/a.jpg", "/", false), "/a.jpg");
}

TEST(BatchFileLinesTest, ShellQuoteLeavesNothingToExpand)
{
    EXPECT_EQ(shellQuote(""), "''");
    EXPECT_EQ(shellQuote("a b"), "'a b'");
    EXPECT_EQ(shellQuote("it's"), "'it'\\''s'");
    EXPECT_EQ(shellQuote("''"), "''\\'''\\'''");
    EXPECT_EQ(shellQuote("$(x) `y` \"z\" \\ *"), "'$(x) `y` \"z\" \\ *'");
}

TEST(BatchFileLinesTest, WorkedExampleCopyWithStemKeepingFolders)
{
    BatchInput in{"/lists/x.txt", "/work/", true, true, true, 0, 0, {{0, "/images/cats/a.jpg"}}};
    const BatchFileLines out = batchFileLines(in);
    const QString loop = "for f in '/images/cats/a' '/images/cats/a'.*; do [ -f \"$f\" ] || "
                         "continue; t='/work/images/cats/'\"${f##*/}\"; if [ -e \"$t\" ] || "
                         "[ -L \"$t\" ]; then printf '%s\\n' \"「${t}」は既にあるため、コピーしませ"
                         "ん。\"; else cp -p -- \"$f\" \"$t\"; fi; done";
    EXPECT_EQ(out.batch,
              (QStringList{
                      "#!/bin/sh",
                      "printf '%s\\n' '/lists/x.txt から選択されたﾌｧｲﾙをコピーするﾊﾞｯﾁﾌｧｲﾙです。'",
                      "echo", "mkdir -- '/work'", "mkdir -- '/work/images'",
                      "mkdir -- '/work/images/cats'", "set +x", loop, "set -x"}));
    const QString del
            = "for f in '/work/images/cats/a' '/work/images/cats/a'.*; do [ -f \"$f\" ] "
              "&& [ ! -L \"$f\" ] || continue; s='/images/cats/'\"${f##*/}\"; if ! [ \"$s\" -ef "
              "\"$f\" ] && cmp -s -- \"$s\" \"$f\"; then rm -f -- \"$f\"; else printf '%s\\n' "
              "\"「${f}」は"
              "元のﾌｧｲﾙと同じではないため、削除しません。\"; fi; done";
    EXPECT_EQ(out.undo,
              (QStringList{"#!/bin/sh",
                           "printf '%s\\n' '/lists/x.txt "
                           "から選択されてコピーされたﾌｧｲﾙを削除するﾊﾞｯﾁﾌｧｲﾙです。'",
                           "echo", "set +x", del, "set -x", "rmdir -- '/work/images/cats'",
                           "rmdir -- '/work/images'", "rmdir -- '/work'"}));
}

TEST(BatchFileLinesTest, MoveWithoutStemNamesEachPathAndItsWayBack)
{
    BatchInput in{"/l.txt", "/d/", false, false, false, 0, 0, {{0, "/p/it's.jpg"}}};
    const BatchFileLines out = batchFileLines(in);
    EXPECT_EQ(out.batch.at(0), "#!/bin/sh");
    EXPECT_EQ(out.batch.at(1),
              "printf '%s\\n' '/l.txt から選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙです。'");
    EXPECT_TRUE(out.batch.contains(
            "if [ -e '/d/it'\\''s.jpg' ] || [ -L '/d/it'\\''s.jpg' ]; then "
            "printf '%s\\n' '「/d/it'\\''s.jpg」は既にあるため、移動しません。'; "
            "else mv -- '/p/it'\\''s.jpg' '/d/it'\\''s.jpg'; fi"));
    EXPECT_EQ(out.undo.at(1),
              "printf '%s\\n' '/l.txt から選択されて移動したﾌｧｲﾙを元のﾌｫﾙﾀﾞに戻すﾊﾞｯﾁﾌｧｲﾙです。'");
    EXPECT_TRUE(out.undo.contains(
            "if [ -e '/p/it'\\''s.jpg' ] || [ -L '/p/it'\\''s.jpg' ]; then "
            "printf '%s\\n' '「/p/it'\\''s.jpg」が既にあるため、元に戻しません。'; "
            "else mv -- '/d/it'\\''s.jpg' '/p/it'\\''s.jpg'; fi"));
}

// One case of the table below: the input, the folders the script makes, and what
// its command lines must hold.
struct LinesCase
{
    std::string name;
    BatchInput input;
    QStringList mkdirs; // the mkdir lines' folders, in order (rmdir: the reverse)
    int commands; // command lines in each file
    QString batchCommandHolds; // text the first command line of the script holds
};

void PrintTo(const LinesCase &c, std::ostream *out)
{
    *out << c.name;
}

class BatchFileLinesCases : public ::testing::TestWithParam<LinesCase>
{
};

// The lines between one marker and the next.
QStringList between(const QStringList &lines, const QString &from, const QString &to)
{
    const qsizetype start = lines.indexOf(from) + 1;
    return lines.mid(start, lines.indexOf(to, start) - start);
}

TEST_P(BatchFileLinesCases, FoldersAndCommands)
{
    const LinesCase &c = GetParam();
    const BatchFileLines out = batchFileLines(c.input);
    QStringList mkdirs;
    QStringList rmdirs;
    for (const QString &folder : c.mkdirs) {
        mkdirs << "mkdir -- '" + folder + "'";
        rmdirs.prepend("rmdir -- '" + folder + "'");
    }
    EXPECT_EQ(between(out.batch, "echo", "set +x"), mkdirs);
    EXPECT_EQ(out.undo.mid(out.undo.indexOf("set -x") + 1), rmdirs);
    EXPECT_EQ(out.BatchDirs.size(), c.mkdirs.size());
    const QStringList batchCommands = between(out.batch, "set +x", "set -x");
    const QStringList undoCommands = between(out.undo, "set +x", "set -x");
    ASSERT_EQ(batchCommands.size(), c.commands);
    EXPECT_EQ(undoCommands.size(), c.commands);
    EXPECT_TRUE(batchCommands.at(0).contains(c.batchCommandHolds))
            << batchCommands.at(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
        EdgeCases, BatchFileLinesCases,
        ::testing::Values(
                LinesCase{"PictureAtTheRootKeepOn",
                          {"/l.txt", "/out/", true, true, false, 0, 0, {{0, "/a.jpg"}}},
                          {"/out"},
                          1,
                          "cp -p -- '/a.jpg' '/out/a.jpg'"},
                LinesCase{"DestinationRootKeepOff",
                          {"/l.txt", "/", false, true, false, 0, 0, {{0, "/p/q/a.jpg"}}},
                          {},
                          1,
                          "cp -p -- '/p/q/a.jpg' '/a.jpg'"},
                LinesCase{"TwoPicturesInOneFolder",
                          {"/l.txt",
                           "/d/",
                           true,
                           false,
                           false,
                           0,
                           1,
                           {{0, "/p/a.jpg"}, {1, "/p/b.jpg"}}},
                          {"/d", "/d/p"},
                          2,
                          "mv -- '/p/a.jpg' '/d/p/a.jpg'"},
                LinesCase{"FoldersDifferingInCase",
                          {"/l.txt",
                           "/d/",
                           true,
                           true,
                           false,
                           0,
                           1,
                           {{0, "/P/a.jpg"}, {1, "/p/b.jpg"}}},
                          {"/d", "/d/P", "/d/p"},
                          2,
                          "'/d/P/a.jpg'"},
                LinesCase{"SelectionWithGaps",
                          {"/l.txt",
                           "/d/",
                           false,
                           true,
                           false,
                           2,
                           5,
                           {{2, "/p/two.jpg"}, {5, "/p/five.jpg"}}},
                          {"/d"},
                          2,
                          "'/p/two.jpg'"},
                LinesCase{"NoExtensionWithStem",
                          {"/l.txt", "/d/", false, true, true, 0, 0, {{0, "/p/readme"}}},
                          {"/d"},
                          1,
                          "for f in '/p/readme' '/p/readme'.*; do"},
                LinesCase{"StemOfAHostileName",
                          {"/l.txt", "/d/", false, false, true, 0, 0, {{0, "/p/*$(x) 'q'.tar.gz"}}},
                          {"/d"},
                          1,
                          "for f in '/p/*$(x) '\\''q'\\''.tar' '/p/*$(x) '\\''q'\\''.tar'.*; do"}),
        CaseName());

TEST(BatchFileLinesTest, ProgressRunsThroughBothPassesAtRowsDivisibleByTwenty)
{
    BatchInput in{"/l.txt", "/d/", false, true,
                  false,    15,    45,    {{15, "/p/a.jpg"}, {45, "/p/b.jpg"}}};
    QList<int32_t> values;
    const BatchFileLines out = batchFileLines(in, [&values](int32_t v) { values << v; });
    // Rows 20 and 40 in each pass; the second pass adds the range's span (30).
    EXPECT_EQ(values, (QList<int32_t>{5, 25, 35, 55}));
}

TEST(BatchFileLinesTest, NamesWithLineBreaksCannotGoIntoAScript)
{
    BatchInput in{"/l.txt", "/d/", false, true, false, 0, 1, {{0, "/p/a.jpg"}, {1, "/p/b\nc.jpg"}}};
    EXPECT_EQ(unscriptableName(in), QString("/p/b\nc.jpg"));
    in.pictures[1].source = "/p/b\rc.jpg";
    EXPECT_EQ(unscriptableName(in), QString("/p/b\rc.jpg"));
    in.pictures[1].source = "/p/b c.jpg";
    EXPECT_EQ(unscriptableName(in), std::nullopt);
    in.dest = "/d\n/";
    EXPECT_EQ(unscriptableName(in), QString("/d\n/"));
    in.dest = "/d/";
    in.listFilePath = "/l\n.txt";
    EXPECT_EQ(unscriptableName(in), QString("/l\n.txt"));
}

TEST(BatchFileLinesTest, DialogTexts)
{
    EXPECT_EQ(form6CountText(2), "ﾘｽﾄで選択された 2 個のﾌｧｲﾙをこのﾌｫﾙﾀﾞへ移動します。");
    EXPECT_EQ(defaultBatchFilePath("/home/u", "/lists/Kaleidon壁紙ﾘｽﾄ.txt"),
              "/home/u/Kaleidon壁紙ﾘｽﾄからﾌｧｲﾙを移動する.sh");
    EXPECT_EQ(defaultBatchFilePath("/", "/lists/a.b.txt"), "/a.bからﾌｧｲﾙを移動する.sh");
}

} // namespace
