// The recursive search below a folder on trees the tests make: the order the list
// receives the files in, what is left out (hidden, unreadable, too long to open,
// unholdable names), links and their loops, and the room of the list.
#include "list/picture_search_walk.h"
#include "support/deep_folders.h"
#include "support/file_permission_checks.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;

class PictureSearchWalkTest : public KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        root_ = path(QStringLiteral("P"));
        ASSERT_TRUE(QDir().mkpath(root_));
    }

    // Empty files below the tree's root; folders are made on the way.
    void files(const QStringList &names)
    {
        for (const QString &name : names) {
            const QString file = root_ + u'/' + name;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }
    void folder(const QString &name) { ASSERT_TRUE(QDir().mkpath(root_ + u'/' + name)); }
    void link(const QString &target, const QString &name)
    {
        ASSERT_TRUE(QFile::link(target, root_ + u'/' + name));
    }

    list::PictureSearchResult search(const QString &pattern = QStringLiteral("*.jpg;*.jpeg"),
                                     qsizetype room = 32767)
    {
        return list::searchPictures(root_, list::FileNamePattern(pattern), room);
    }

    // Paths below the root as the result names them.
    QStringList under(const QStringList &names) const
    {
        QStringList paths;
        for (const QString &name : names)
            paths << root_ + u'/' + name;
        return paths;
    }

    QString root_;
};

TEST_F(PictureSearchWalkTest, FoldersComeInAscendingOrderOfTheirPathsAndFilesInFileBoxOrder)
{
    // By character code: "A" before "A B" before "A/x" (a blank is below "/"), and
    // capitals before small letters; in one folder, letters in lower case.
    files({"c.jpeg", "B.JPG", "a.jpg", "note.txt", "A/x/deep.jpg", "A B/space.jpg", "A/y.jpg",
           "a/small.jpg", "B/big.JPG"});
    const list::PictureSearchResult result = search();
    EXPECT_EQ(result.paths,
              under({"a.jpg", "B.JPG", "c.jpeg", "A/y.jpg", "A B/space.jpg", "A/x/deep.jpg",
                     "B/big.JPG", "a/small.jpg"}));
    EXPECT_EQ(result.found, 8);
    EXPECT_EQ(result.unholdable, 0);
    EXPECT_EQ(result.folders, 6);
}

TEST_F(PictureSearchWalkTest, TheFileBoxPatternDecidesWithoutRegardToCase)
{
    files({"one.PNG", "two.png", "three.gif", "four.pngx", "sub/five.Png", "six"});
    EXPECT_EQ(search(QStringLiteral("*.png")).paths, under({"one.PNG", "two.png", "sub/five.Png"}));
    EXPECT_EQ(search(QStringLiteral(" *.gif ; *.pngx ")).paths, under({"four.pngx", "three.gif"}));
    EXPECT_EQ(search(QStringLiteral("*.*")).paths.size(), 6);
    EXPECT_EQ(search(QStringLiteral("t??.*")).paths, under({"two.png"}));
}

TEST_F(PictureSearchWalkTest, HiddenFoldersAndFilesAreLeftOut)
{
    files({"shown.jpg", ".hidden.jpg", ".cache/inside.jpg", "sub/.also/inside.jpg",
           "sub/seen.jpg"});
    EXPECT_EQ(search().paths, under({"shown.jpg", "sub/seen.jpg"}));
}

TEST_F(PictureSearchWalkTest, FoldersThatCannotBeReadAddNothingAndTheSearchGoesOn)
{
    files({"a.jpg", "locked/l.jpg", "locked/deeper/d.jpg", "closed/c.jpg", "z/z.jpg"});
    const QByteArray locked = QFile::encodeName(root_ + QStringLiteral("/locked"));
    const QByteArray closed = QFile::encodeName(root_ + QStringLiteral("/closed"));
    // Not readable at all; readable but not enterable.
    ASSERT_EQ(chmod(locked.constData(), 0), 0);
    ASSERT_EQ(chmod(closed.constData(), 0444), 0);
    list::PictureSearchResult result;
    {
        const ScopedFilePermissionChecks asUser;
        result = search();
    }
    chmod(locked.constData(), 0755);
    chmod(closed.constData(), 0755);
    EXPECT_EQ(result.paths, under({"a.jpg", "z/z.jpg"}));
    EXPECT_EQ(result.folders, 2);
    EXPECT_EQ(result.unopened, 2);
}

TEST_F(PictureSearchWalkTest, FoldersWhosePathIsTooLongToOpenAreCounted)
{
    files({"top.jpg"});
    const DeepFolderChain chain(root_, 250, QStringLiteral("deep.jpg"));
    ASSERT_TRUE(chain.made());
    const list::PictureSearchResult result = search();
    QStringList expected = under({"top.jpg"});
    for (const QString &folder : chain.openable())
        expected << folder + QStringLiteral("/deep.jpg");
    EXPECT_EQ(result.paths, expected);
    EXPECT_EQ(result.folders, 1 + chain.openable().size());
    EXPECT_EQ(result.unopened, 1);
    EXPECT_EQ(list::unopenedFoldersText(result.unopened),
              QStringLiteral("読めないﾌｫﾙﾀﾞやﾊﾟｽが長すぎるﾌｫﾙﾀﾞなど、開けない 1 "
                             "個のﾌｫﾙﾀﾞは検索しませんでした。"));
    EXPECT_EQ(list::unopenedFoldersText(0), QString());
}

TEST_F(PictureSearchWalkTest, LinksAreFollowedOnlyToFoldersNotSearchedYet)
{
    files({"a.jpg", "sub/s.jpg"});
    const QString outside = path(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile(outside + QStringLiteral("/o.jpg")).open(QIODevice::WriteOnly);

    // A loop back to the root, one from below, a second way into sub (named before it),
    // a folder outside the tree, a link to a file and a link to nothing.
    link(root_, QStringLiteral("loop"));
    link(QStringLiteral(".."), QStringLiteral("sub/up"));
    link(QStringLiteral("sub"), QStringLiteral("另sub"));
    link(QStringLiteral("sub"), QStringLiteral("0sub"));
    link(outside, QStringLiteral("out"));
    link(QStringLiteral("a.jpg"), QStringLiteral("link.jpg"));
    link(QStringLiteral("nothing.jpg"), QStringLiteral("broken.jpg"));

    const list::PictureSearchResult result = search();
    EXPECT_EQ(result.paths, under({"a.jpg", "link.jpg", "out/o.jpg", "sub/s.jpg"}));
    EXPECT_EQ(result.folders, 3);
}

TEST_F(PictureSearchWalkTest, NamesWithAnyCharactersAreAddedUnlessAnEntryCannotHoldThem)
{
    files({QStringLiteral("it's \"quoted\" [1].jpg"), QStringLiteral("  blanks  .jpg"),
           QStringLiteral("全角 フォルダ/写真.jpg"), QStringLiteral("line\nbreak.jpg"),
           QStringLiteral("carriage\rreturn.jpg"), QStringLiteral("folder\nbroken/inside.jpg"),
           QStringLiteral("folder\nbroken/not a picture.txt")});
    // Bytes that are no UTF-8 text could not be written back as the same name.
    const QByteArray raw = QFile::encodeName(root_) + "/bad\xff.jpg";
    const int fd = open(raw.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    close(fd);

    const list::PictureSearchResult result = search();
    // The temporary folder's clean-up cannot name it.
    unlink(raw.constData());
    EXPECT_EQ(result.paths,
              under({QStringLiteral("  blanks  .jpg"), QStringLiteral("it's \"quoted\" [1].jpg"),
                     QStringLiteral("全角 フォルダ/写真.jpg")}));
    EXPECT_EQ(result.unholdable, 4);
    EXPECT_EQ(result.found, 3);
}

// Reading a list line trims its blanks: a name ending in a half- or full-width space
// could not be read back, while a folder so named is inside the line and harmless.
TEST_F(PictureSearchWalkTest, NamesEndingInABlankAreLeftOutAndCounted)
{
    files({QStringLiteral("a.jpg "), QStringLiteral("b.jpg\u3000"), QStringLiteral("c.jpg"),
           QStringLiteral("folder /d.jpg"), QStringLiteral("folder\u3000/e.jpg")});
    const list::PictureSearchResult result = search(QStringLiteral("*"));
    EXPECT_EQ(result.paths,
              under({QStringLiteral("c.jpg"), QStringLiteral("folder /d.jpg"),
                     QStringLiteral("folder\u3000/e.jpg")}));
    EXPECT_EQ(result.unholdable, 2);
}

TEST_F(PictureSearchWalkTest, OnlyTheFirstFilesThatFitAreKept)
{
    files({"a.jpg", "b.jpg", "A/c.jpg", "A/d.jpg", "B/e.jpg", "B/f.jpg", "C/g.jpg"});
    // Part-way through a folder, at a folder's end, and no room at all.
    list::PictureSearchResult result = search(QStringLiteral("*.jpg"), 3);
    EXPECT_EQ(result.paths, under({"a.jpg", "b.jpg", "A/c.jpg"}));
    EXPECT_EQ(result.found, 7);
    EXPECT_EQ(search(QStringLiteral("*.jpg"), 4).paths,
              under({"a.jpg", "b.jpg", "A/c.jpg", "A/d.jpg"}));
    result = search(QStringLiteral("*.jpg"), 0);
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_EQ(result.found, 7);
}

TEST_F(PictureSearchWalkTest, AStartFolderThatIsMissingFindsNothing)
{
    const list::PictureSearchResult result = list::searchPictures(
            path(QStringLiteral("missing")), list::FileNamePattern(QStringLiteral("*.*")), 10);
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_EQ(result.folders, 0);
    EXPECT_EQ(result.unopened, 1);
}

} // namespace
