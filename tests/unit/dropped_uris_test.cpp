// A text/uri-list dropped on the list, sorted into the pictures to add, the folders to
// search and what is left out, by a table of drops; the disk is a table too, and once
// the real one.
#include "list/dropped_uris.h"
#include "support/case_name.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <sys/stat.h>

namespace {

using namespace list;

// What the table's disk holds.
DroppedKind kindOnTableDisk(const QString &path)
{
    static const QHash<QString, DroppedKind> disk{
            {QStringLiteral("/p/a.jpg"), DroppedKind::File},
            {QStringLiteral("/p/B.PNG"), DroppedKind::File},
            {QStringLiteral("/p/夕焼け 1.jpg"), DroppedKind::File},
            {QStringLiteral("/p/notes.txt"), DroppedKind::File},
            {QStringLiteral("/p/noext"), DroppedKind::File},
            {QStringLiteral("/p/line\nbreak.jpg"), DroppedKind::File},
            {QStringLiteral("/p/dev.jpg"), DroppedKind::Other},
            {QStringLiteral("/p"), DroppedKind::Folder},
            {QStringLiteral("/p/sub folder"), DroppedKind::Folder},
    };
    return disk.value(path, DroppedKind::Missing);
}

struct DropCase
{
    const char *name;
    QByteArray uriList;
    QStringList files;
    QStringList folders;
    qsizetype skipped;
    qsizetype unholdable;
};

void PrintTo(const DropCase &c, std::ostream *out)
{
    *out << c.name;
}

class DroppedUrisTest : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(DroppedUrisTest, SortsTheDropOut)
{
    const DropCase &c = GetParam();
    const DroppedItems items
            = splitDroppedUris(c.uriList, QStringLiteral("kaleidon-host"), kindOnTableDisk);
    EXPECT_EQ(items.files, c.files);
    EXPECT_EQ(items.folders, c.folders);
    EXPECT_EQ(items.skipped, c.skipped);
    EXPECT_EQ(items.unholdable, c.unholdable);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Drops, DroppedUrisTest, ::testing::Values(
    DropCase{"PicturesInDropOrder", "file:///p/B.PNG\r\nfile:///p/a.jpg\r\n",
             {"/p/B.PNG", "/p/a.jpg"}, {}, 0, 0},
    DropCase{"LfLinesCommentsAndBlanks", "# from a file manager\nfile:///p/a.jpg\n\n  \n",
             {"/p/a.jpg"}, {}, 0, 0},
    DropCase{"PercentEncodedUtf8", "file:///p/%E5%A4%95%E7%84%BC%E3%81%91%201.jpg",
             {QStringLiteral("/p/夕焼け 1.jpg")}, {}, 0, 0},
    DropCase{"LocalHosts", "file://localhost/p/a.jpg\r\nfile://KALEIDON-host/p/B.PNG",
             {"/p/a.jpg", "/p/B.PNG"}, {}, 0, 0},
    DropCase{"DotsAndTrailingSlashResolved", "file:///p/x/../a.jpg\r\nfile:///p/sub%20folder/",
             {"/p/a.jpg"}, {"/p/sub folder"}, 0, 0},
    DropCase{"FoldersBesidePictures", "file:///p\r\nfile:///p/a.jpg",
             {"/p/a.jpg"}, {"/p"}, 0, 0},
    DropCase{"OtherHostsAndSchemes",
             "file://elsewhere/p/a.jpg\r\nhttp://example.org/a.jpg\r\nsmb://srv/p/a.jpg\r\n"
             "trash:///a.jpg",
             {}, {}, 4, 0},
    DropCase{"NotPictures", "file:///p/notes.txt\r\nfile:///p/noext\r\nfile:///p/dev.jpg",
             {}, {}, 3, 0},
    DropCase{"GoneAndNoUri", "file:///p/gone.jpg\r\nnot a uri at all\r\nfile:relative.jpg\r\n"
             "file:///p/a.jpg?x=1\r\nfile:///p/a.jpg#top",
             {}, {}, 5, 0},
    DropCase{"NamesAnEntryCannotHold",
             "file:///p/line%0Abreak.jpg\r\nfile:///p/%FF%FE.jpg",
             {}, {}, 0, 2},
    DropCase{"Empty", "", {}, {}, 0, 0}
), testing_support::CaseName());
// clang-format on

class DroppedOnDiskTest : public testing_support::KaleidonTest
{
};

TEST_F(DroppedOnDiskTest, TheDiskTellsFilesFoldersAndTheRest)
{
    const QString picture = writeFile(QStringLiteral("a.jpg"), "x");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("folder")), path(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(picture, path(QStringLiteral("b.jpg"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
    EXPECT_EQ(droppedKindOnDisk(picture), DroppedKind::File);
    EXPECT_EQ(droppedKindOnDisk(path(QStringLiteral("b.jpg"))), DroppedKind::File);
    EXPECT_EQ(droppedKindOnDisk(path(QStringLiteral("folder"))), DroppedKind::Folder);
    EXPECT_EQ(droppedKindOnDisk(path(QStringLiteral("link"))), DroppedKind::Folder);
    EXPECT_EQ(droppedKindOnDisk(path(QStringLiteral("pipe.jpg"))), DroppedKind::Other);
    EXPECT_EQ(droppedKindOnDisk(path(QStringLiteral("gone.jpg"))), DroppedKind::Missing);
}

TEST(DroppedTextTest, CountsInTheStatusLinesStyle)
{
    EXPECT_EQ(droppedSkippedText(0), QString());
    EXPECT_EQ(droppedSkippedText(3),
              QStringLiteral("3 個の項目はﾛｰｶﾙの画像ではないので追加しませんでした。"));
}

} // namespace
