// Files and folders dropped on the list of the real window, as a file manager drops them
// (text/uri-list): where the pictures go and with which mode and rotation, the folders
// searched as the search command searches, what is left out and counted, the list's
// limit, and the drops that are not taken.
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

class ListDropTest : public Form1Test
{
protected:
    // Starts the program on a list of entries /x/<name>.jpg, nothing selected, the list
    // unchanged, the file box showing the folder Q with the pattern given.
    void startWithList(const QStringList &names, const QString &pattern = QStringLiteral("*.jpg"))
    {
        QStringList lines;
        for (const QString &name : names)
            lines << QStringLiteral("TN /x/") + name + QStringLiteral(".jpg");
        writeListFile(kListName, lines);
        startKaleidon();
        controls().listSelection->clearSelection();
        state().ListChanged = false;
        browsed_ = path(QStringLiteral("Q"));
        ASSERT_TRUE(QDir().mkpath(browsed_));
        controls().Combo2->setEditText(pattern);
        controls().Dir1->setPath(browsed_);
        QApplication::processEvents();
    }

    // Empty files below the work folder; folders are made on the way. Their paths.
    QStringList files(const QStringList &names)
    {
        QStringList made;
        for (const QString &name : names) {
            const QString file = path(name);
            EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            made << file;
        }
        return made;
    }

    static QByteArray uriList(const QStringList &uris)
    {
        return uris.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    }
    static QString uriOf(const QString &file)
    {
        return QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded());
    }

    // A file manager's drag over the list and its drop: whether each was taken, and the
    // action answered.
    struct Dropped
    {
        bool entered = false;
        bool dropped = false;
        Qt::DropAction action = Qt::IgnoreAction;
    };
    Dropped drop(const QByteArray &list, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
                 const QString &format = QStringLiteral("text/uri-list"))
    {
        QWidget *viewport = controls().List1->viewport();
        QMimeData data;
        data.setData(format, list);
        const QPoint at = viewport->rect().center();
        Dropped result;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        result.entered = enter.isAccepted();
        QDropEvent dropEvent(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropEvent);
        result.dropped = dropEvent.isAccepted();
        result.action = dropEvent.dropAction();
        // The drop is carried out once it has been answered.
        QApplication::processEvents();
        return result;
    }

    QStringList paths()
    {
        QStringList result;
        for (const QString &text : controls().listModel->texts())
            result << list::entryPath(text);
        return result;
    }

    QString browsed_;
};

TEST_F(ListDropTest, DroppedPicturesAreAddedAsTheAddCommandAddsThem)
{
    startWithList({"X", "Y", "Z"});
    const QStringList pictures = files({"P/b.jpg", "P/A.PNG", "P/夕焼け & 海.jpg", "P/notes.txt"});
    selectListRows({1});
    controls().Option1[0]->setChecked(true);
    controls().Option3[1]->setChecked(true);
    const Dropped d = drop(uriList({uriOf(pictures[0]), uriOf(pictures[1]), uriOf(pictures[2]),
                                    uriOf(pictures[3]), QStringLiteral("http://example.org/a.jpg"),
                                    uriOf(path(QStringLiteral("gone.jpg")))}));
    // Taken as a copy: the file manager keeps its files.
    EXPECT_TRUE(d.entered);
    EXPECT_TRUE(d.dropped);
    EXPECT_EQ(d.action, Qt::CopyAction);

    // After the last selected entry, in drop order, with the mode and rotation chosen.
    EXPECT_EQ(paths(),
              QStringList({"/x/X.jpg", "/x/Y.jpg"}) + pictures.mid(0, 3)
                      + QStringList({"/x/Z.jpg"}));
    EXPECT_EQ(controls().listModel->text(2), QStringLiteral("　 全体 左まわり  ") + pictures[0]);
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(form().listSelection().selectedExtent(), std::make_pair(1, 1));
    EXPECT_EQ(controls().Label2->text(),
              QStringLiteral("3 個の項目はﾛｰｶﾙの画像ではないので追加しませんでした。"));
    // The browser is not moved.
    EXPECT_EQ(controls().Dir1->path(), browsed_);
    EXPECT_TRUE(dialogs().shown().isEmpty());

    // The assigned position adds centred entries, as the add command does; nothing
    // selected puts them at the top.
    controls().listSelection->clearSelection();
    controls().Option1[2]->setChecked(true);
    drop(uriList({uriOf(pictures[0])}));
    EXPECT_EQ(controls().listModel->text(0), QStringLiteral("　 中央 左まわり  ") + pictures[0]);
}

TEST_F(ListDropTest, ADroppedFolderIsSearchedAsTheSearchCommandSearches)
{
    startWithList({"X", "Y", "Z"}, QStringLiteral("*.jpg;*.png"));
    const QString loose = files({"L/loose.png"}).front();
    files({"P/b.jpg", "P/A.PNG", "P/skip.txt", "P/B/b1.jpg", "P/A/a1.png", "P/A/deep/d.JPG",
           "P/.hid/h.jpg", "P/B/unholdable\nname.jpg"});
    const QString root = path(QStringLiteral("P"));
    selectListRows({1});
    controls().Option1[1]->setChecked(true);
    controls().Option3[2]->setChecked(true);
    drop(uriList({uriOf(loose), uriOf(root) + u'/', QStringLiteral("ftp://example.org/")}));

    QStringList found;
    for (const char *name : {"A.PNG", "b.jpg", "A/a1.png", "A/deep/d.JPG", "B/b1.jpg"})
        found << root + u'/' + QLatin1String(name);
    EXPECT_EQ(paths(),
              QStringList({"/x/X.jpg", "/x/Y.jpg", loose}) + found + QStringList({"/x/Z.jpg"}));
    EXPECT_EQ(controls().listModel->text(3), QStringLiteral("　 中央 右まわり  ") + found[0]);
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(controls().Label2->text(),
              QStringLiteral("検索を終了しました。"
                             "改行を含む名前など、ﾘｽﾄに書けない 1 個のﾌｧｲﾙは追加しませんでした。"
                             "1 個の項目はﾛｰｶﾙの画像ではないので追加しませんでした。"));
    EXPECT_EQ(controls().Dir1->path(), browsed_);
    EXPECT_FALSE(state().Busy);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(ListDropTest, TheListsLimitStopsADropAndSaysSo)
{
    const int before = list::WallpaperListModel::kMaxEntries - 2;
    QStringList names;
    for (int i = 0; i < before; ++i)
        names << QString::number(i);
    startWithList(names);
    const QStringList pictures = files({"P/a.jpg", "P/b.jpg", "P/c.jpg"});
    dialogs().setNextAnswer(QMessageBox::Ok);
    drop(uriList({uriOf(pictures[0]), uriOf(pictures[1]), uriOf(pictures[2])}));

    EXPECT_EQ(controls().listModel->rowCount(), list::WallpaperListModel::kMaxEntries);
    EXPECT_EQ(paths().mid(0, 3), pictures.mid(0, 2) + QStringList({"/x/0.jpg"}));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().front().icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs().shown().front().title, QStringLiteral("Kaleidon - ﾘｽﾄに追加"));
    EXPECT_EQ(dialogs().shown().front().text,
              QStringLiteral("壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                             "選ばれた 3 個のうち 2 個だけを追加しました。"));

    // A folder dropped on the full list: the search's own warning.
    dialogs().setNextAnswer(QMessageBox::Ok);
    drop(uriList({uriOf(path(QStringLiteral("P")))}));
    ASSERT_EQ(dialogs().shown().size(), 2);
    EXPECT_EQ(dialogs().shown().back().title, QStringLiteral("Kaleidon - 検索してﾘｽﾄに追加"));
    EXPECT_EQ(dialogs().shown().back().text,
              QStringLiteral("壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                             "ﾘｽﾄがいっぱいのため、見つかった 3 個のどれも追加しませんでした。"));
}

TEST_F(ListDropTest, DropsThatAreNotTakenChangeNothing)
{
    startWithList({"X"});
    const QString picture = files({"P/a.jpg"}).front();
    const QByteArray list = uriList({uriOf(picture)});

    // Only a move offered: the files would leave the file manager.
    Dropped d = drop(list, Qt::MoveAction);
    EXPECT_FALSE(d.entered);
    EXPECT_FALSE(d.dropped);
    // No list of files.
    d = drop(picture.toUtf8(), Qt::CopyAction, QStringLiteral("text/plain"));
    EXPECT_FALSE(d.entered);
    EXPECT_FALSE(d.dropped);
    // While a long operation runs.
    state().Busy = true;
    d = drop(list);
    EXPECT_FALSE(d.entered);
    EXPECT_FALSE(d.dropped);
    state().Busy = false;

    EXPECT_EQ(paths(), QStringList({"/x/X.jpg"}));
    EXPECT_FALSE(state().ListChanged);

    // A link is taken where no copy is offered.
    d = drop(list, Qt::LinkAction | Qt::MoveAction);
    EXPECT_TRUE(d.dropped);
    EXPECT_EQ(d.action, Qt::LinkAction);
    EXPECT_EQ(paths(), QStringList({picture, "/x/X.jpg"}));
}

} // namespace
