// Adding every picture below the folder shown, from the button and the list menu of the
// real window: where the pictures go, their order, the browser and the status line
// afterwards, and the list's limit.
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "support/deep_folders.h"
#include "support/form1_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

class PictureSearchTest : public Form1Test
{
protected:
    // Starts the program on a list of entries /x/<name>.jpg, nothing selected, the list
    // unchanged, and the file box showing the folder P with the pattern given.
    void startWithList(const QStringList &names, const QString &pattern)
    {
        QStringList lines;
        for (const QString &name : names)
            lines << QStringLiteral("TN /x/") + name + QStringLiteral(".jpg");
        writeListFile(kListName, lines);
        startKaleidon();
        controls().listSelection->clearSelection();
        state().ListChanged = false;
        root_ = path(QStringLiteral("P"));
        ASSERT_TRUE(QDir().mkpath(root_));
        controls().Combo2->setEditText(pattern);
        controls().Dir1->setPath(root_);
        QApplication::processEvents();
    }

    void files(const QStringList &names)
    {
        for (const QString &name : names) {
            const QString file = root_ + u'/' + name;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    QStringList fileBoxNames()
    {
        QStringList names;
        for (int i = 0; i < controls().File1->count(); ++i)
            names << controls().File1->item(i)->text();
        return names;
    }

    QStringList paths()
    {
        QStringList result;
        for (const QString &text : controls().listModel->texts())
            result << list::entryPath(text);
        return result;
    }

    QStringList under(const QStringList &names) const
    {
        QStringList result;
        for (const QString &name : names)
            result << root_ + u'/' + name;
        return result;
    }

    QString root_;
};

TEST_F(PictureSearchTest, TheButtonAddsEveryPictureBelowTheFolderAfterTheLastSelectedEntry)
{
    startWithList({"X", "Y", "Z"}, QStringLiteral("*.jpg;*.png"));
    // Folders P/B and P/A (and deeper): the list receives P, then P/A, then P/B.
    files({"b.jpg", "A.PNG", "skip.txt", "B/b1.jpg", "A/a1.png", "A/deep/d.JPG", ".hid/h.jpg"});
    selectListRows({1});
    controls().Option1[1]->setChecked(true);
    controls().Option3[2]->setChecked(true);
    controls().Command7->click();

    const QStringList expected = QStringList({"/x/X.jpg", "/x/Y.jpg"})
            + under({"A.PNG", "b.jpg", "A/a1.png", "A/deep/d.JPG", "B/b1.jpg"})
            + QStringList({"/x/Z.jpg"});
    EXPECT_EQ(paths(), expected);
    EXPECT_EQ(controls().listModel->text(2),
              QStringLiteral("　 中央 右まわり  ") + root_ + QStringLiteral("/A.PNG"));
    EXPECT_TRUE(state().ListChanged);
    // The list's selection is left as it was; the browser shows the start folder with no
    // file chosen, in the order the start folder's pictures were added.
    EXPECT_EQ(form().listSelection().selectedExtent(), std::make_pair(1, 1));
    EXPECT_EQ(controls().Dir1->path(), root_);
    EXPECT_EQ(fileBoxNames(), QStringList({"A.PNG", "b.jpg"}));
    EXPECT_TRUE(controls().File1->selectedItems().isEmpty());
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("検索を終了しました。"));
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::FileBox);
    EXPECT_FALSE(state().Busy);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(PictureSearchTest, TheMenuEntryFindingNothingStillMarksTheListChanged)
{
    startWithList({"X"}, QStringLiteral("*.gif"));
    files({"a.jpg", "sub/b.png"});
    controls().ManyFileAddToList->trigger();
    EXPECT_EQ(paths(), QStringList({"/x/X.jpg"}));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("検索を終了しました。"));
}

TEST_F(PictureSearchTest, NamesAnEntryCannotHoldAreCountedInTheStatusLine)
{
    startWithList({}, QStringLiteral("*.jpg"));
    files({"fine 'one'.jpg", "two\nlines.jpg", "sub\nfolder/three.jpg"});
    controls().ManyFileAddToList->trigger();
    EXPECT_EQ(paths(), under({"fine 'one'.jpg"}));
    EXPECT_EQ(controls().Label2->text(),
              QStringLiteral("検索を終了しました。"
                             "改行を含む名前など、ﾘｽﾄに書けない 2 個のﾌｧｲﾙは追加しませんでした。"));
}

TEST_F(PictureSearchTest, FoldersTooLongToOpenAreCountedInTheStatusLine)
{
    startWithList({}, QStringLiteral("*.jpg"));
    files({"top.jpg"});
    const DeepFolderChain chain(root_, 250, QStringLiteral("deep.jpg"));
    ASSERT_TRUE(chain.made());
    controls().ManyFileAddToList->trigger();
    EXPECT_EQ(paths().size(), 1 + chain.openable().size());
    EXPECT_FALSE(paths().contains(chain.firstTooLong() + QStringLiteral("/deep.jpg")));
    EXPECT_EQ(controls().Label2->text(),
              QStringLiteral("検索を終了しました。"
                             "読めないﾌｫﾙﾀﾞやﾊﾟｽが長すぎるﾌｫﾙﾀﾞなど、開けない 1 "
                             "個のﾌｫﾙﾀﾞは検索しませんでした。"));
}

TEST_F(PictureSearchTest, TheSearchStopsAtTheListsLimitAndSaysSoOnce)
{
    const int before = list::WallpaperListModel::kMaxEntries - 3;
    QStringList names;
    for (int i = 0; i < before; ++i)
        names << QString::number(i);
    startWithList(names, QStringLiteral("*.jpg"));
    files({"a.jpg", "b.jpg", "A/c.jpg", "A/d.jpg", "B/e.jpg"});
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().Command7->click();

    EXPECT_EQ(controls().listModel->rowCount(), list::WallpaperListModel::kMaxEntries);
    // At the top (nothing selected): the first pictures in the list's order.
    EXPECT_EQ(paths().mid(0, 4), under({"a.jpg", "b.jpg", "A/c.jpg"}) + QStringList({"/x/0.jpg"}));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().front().icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs().shown().front().text,
              QStringLiteral("壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                             "見つかった 5 個のうち 3 個だけを追加しました。"));
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("検索を終了しました。"));

    // A full list takes none of them.
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().ManyFileAddToList->trigger();
    ASSERT_EQ(dialogs().shown().size(), 2);
    EXPECT_EQ(dialogs().shown().back().text,
              QStringLiteral("壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                             "ﾘｽﾄがいっぱいのため、見つかった 5 個のどれも追加しませんでした。"));
}

} // namespace
