// The list editing commands through the main window's real controls: add from the file
// box, delete (button and key), star, mode and rotation, the list menu, Escape, and the
// list's Click. Moving is in list_moving_test.cpp.
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_editing.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/screen_metrics.h"
#include "shell/status_help_texts.h"
#include "support/list_editing_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace testing_support;

// "　 全体 このまま  /p/a.jpg" and the like; a star in front of the letter stars it.
QString entry(const QString &name, const QString &words = QStringLiteral("全体 このまま"))
{
    const bool starred = name.startsWith(u'*');
    return (starred ? QStringLiteral("☆ ") : QStringLiteral("　 ")) + words
            + QStringLiteral("  /p/") + (starred ? name.mid(1) : name) + QStringLiteral(".jpg");
}

TEST_F(ListEditingTest, TheFileBoxListsPngAndWebpPicturesByDefault)
{
    startWithList({});
    openFolder({"a.png", "B.PNG", "c.webp", "D.WEBP", "e.jpg", "f.txt", "g.pngx"});
    EXPECT_EQ(controls().Combo2->currentIndex(), 0);
    EXPECT_EQ(fileBoxNames(), QStringList({"a.png", "B.PNG", "c.webp", "D.WEBP", "e.jpg"}));
}

TEST_F(ListEditingTest, AddPutsTheChosenFilesAtTheTopOrAfterTheLastSelectedEntry)
{
    startWithList({"A", "B", "C"});
    const QString folder = openFolder({"a.png", "b.png", "c.png", "d.png"});
    const auto centredRight = [&](const QString &file) {
        return QStringLiteral("　 中央 右まわり  ") + folder + file;
    };

    // Nothing selected: at the top, in file box order, with the chosen words.
    controls().Option1[1]->setChecked(true);
    controls().Option3[2]->setChecked(true);
    selectFiles({0, 2, 3});
    controls().Command1->click();
    EXPECT_EQ(entries(),
              QStringList({centredRight("a.png"), centredRight("c.png"), centredRight("d.png"),
                           entry("A"), entry("B"), entry("C")}));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(selectedRows(), QList<int>{});
    // Several files added: the file box keeps its selection.
    EXPECT_EQ(selectedFiles(), (QList<int>{0, 2, 3}));

    // Entry 4 selected (and none after it): the files become entries 5, 6 and 7. The
    // assigned position adds centred entries; the list's selection stays.
    selectListRows({1, 4});
    controls().Option1[2]->setChecked(true);
    controls().Option3[1]->setChecked(true);
    selectFiles({1, 2, 3});
    controls().Command1->click();
    const auto centredLeft = [&](const QString &file) {
        return QStringLiteral("　 中央 左まわり  ") + folder + file;
    };
    EXPECT_EQ(entries().mid(4),
              QStringList({entry("B"), centredLeft("b.png"), centredLeft("c.png"),
                           centredLeft("d.png"), entry("C")}));
    EXPECT_EQ(selectedRows(), (QList<int>{1, 4}));

    // Tiled and unrotated.
    controls().listSelection->clearSelection();
    controls().Option1[0]->setChecked(true);
    controls().Option3[0]->setChecked(true);
    selectFiles({0});
    controls().Command1->click();
    EXPECT_EQ(entries().front(), QStringLiteral("　 全体 このまま  ") + folder + "a.png");
}

TEST_F(ListEditingTest, AddingOneFileWalksDownTheFileBox)
{
    startWithList({});
    openFolder({"a.png", "b.png", "c.png"});
    selectFiles({1});
    controls().Command1->click();
    EXPECT_EQ(selectedFiles(), QList<int>{2});
    EXPECT_EQ(controls().File1->currentRow(), 2);
    // The last file of the folder is only deselected.
    controls().Command1->click();
    EXPECT_EQ(selectedFiles(), QList<int>{});
    // With no entry selected each goes to the top.
    ASSERT_EQ(entries().size(), 2);
    EXPECT_TRUE(entries()[0].endsWith(QStringLiteral("/c.png")));
    EXPECT_TRUE(entries()[1].endsWith(QStringLiteral("/b.png")));
    // Nothing chosen: nothing added.
    state().ListChanged = false;
    controls().Command1->click();
    EXPECT_EQ(entries().size(), 2);
    EXPECT_FALSE(state().ListChanged);
}

TEST_F(ListEditingTest, AddStopsAtTheLimitAndSaysSo)
{
    QStringList lines;
    for (int i = 0; i < list::WallpaperListModel::kMaxEntries - 1; ++i)
        lines << QStringLiteral("TN /p/%1.jpg").arg(i);
    writeListFile(defaultListName(), lines);
    startKaleidon();
    controls().listSelection->clearSelection();
    openFolder({"a.png", "b.png", "c.png"});
    selectFiles({0, 1, 2});
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().Command1->click();
    EXPECT_EQ(controls().listModel->rowCount(), list::WallpaperListModel::kMaxEntries);
    EXPECT_TRUE(entries().front().endsWith(QStringLiteral("/a.png")));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown().front().icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs().shown().front().text,
              QStringLiteral("壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                             "選ばれた 3 個のうち 1 個だけを追加しました。"));
    // Exactly one file went in: the file box walks on from it.
    EXPECT_EQ(selectedFiles(), (QList<int>{1, 2}));
}

struct DeleteCase
{
    const char *name;
    QStringList before;
    QList<int> selected;
    const char *after;
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListDeleteTest : public ListEditingTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(ListDeleteTest, RemovesTheSelectedEntriesAndSelectsTheNext)
{
    const DeleteCase &c = GetParam();
    startWithList(c.before);
    selectListRows(c.selected);
    state().CurrentShown = true;
    controls().Command2->click();
    EXPECT_EQ(order(), QString::fromUtf8(c.after));
    EXPECT_EQ(state().ListChanged, !c.selected.isEmpty());
    EXPECT_EQ(state().CurrentShown, false);
    EXPECT_EQ(status(), QStringLiteral("ﾘｽﾄを削除しています..."));
    EXPECT_FALSE(state().Busy);
    // The selected entry left behind is the current one.
    const QList<int> selected = selectedRows();
    if (selected.size() == 1) {
        EXPECT_EQ(form().listSelection().current(), selected.front());
    }
}

INSTANTIATE_TEST_SUITE_P(
        Table, ListDeleteTest,
        ::testing::Values(DeleteCase{"OneInTheMiddle", {"A", "B", "C", "D"}, {1}, "A C* D"},
                          DeleteCase{"TheLast", {"A", "B", "C", "D"}, {3}, "A B C*"},
                          DeleteCase{"TheFirst", {"A", "B", "C"}, {0}, "B* C"},
                          DeleteCase{"TheOnlyOne", {"A"}, {0}, ""},
                          DeleteCase{"Several", {"A", "B", "C", "D", "E"}, {0, 2, 4}, "B D"},
                          DeleteCase{"None", {"A", "B"}, {}, "A B"}),
        [](const ::testing::TestParamInfo<DeleteCase> &info) { return info.param.name; });

TEST_F(ListEditingTest, TheDeleteKeyDeletesOnlyWhileTheListHasTheFocus)
{
    startWithList({"A", "B", "C"});
    openWindow();
    selectListRows({1});
    pressKey(controls().Command4, Qt::Key_Delete);
    EXPECT_FALSE(state().ListHasFocus);
    EXPECT_EQ(order(), QStringLiteral("A B* C"));
    pressKey(controls().List1, Qt::Key_Delete);
    EXPECT_TRUE(state().ListHasFocus);
    EXPECT_EQ(order(), QStringLiteral("A C*"));
    // Again: the entry selected after the first delete goes next.
    pressKey(controls().List1, Qt::Key_Delete);
    EXPECT_EQ(order(), QStringLiteral("A*"));
    EXPECT_TRUE(state().ListChanged);
}

TEST_F(ListEditingTest, TheFirstSelectedEntryDecidesTheStar)
{
    startWithList({"A", "B", "C", "D"});
    openWindow();
    controls().listModel->setText(1, entry("*B"));
    controls().listModel->setText(3, entry("*D"));
    selectListRows({1, 2});
    controls().Command8->setFocus();
    controls().Command8->click();
    EXPECT_EQ(entries(), QStringList({entry("A"), entry("B"), entry("C"), entry("*D")}));
    EXPECT_EQ(status(), QStringLiteral("☆を操作しています..."));
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::Star);
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::List);
    controls().Command8->click();
    EXPECT_EQ(entries(), QStringList({entry("A"), entry("*B"), entry("*C"), entry("*D")}));
    // Stars are not saved: the list does not count as changed.
    EXPECT_FALSE(state().ListChanged);

    // A repeated press after the selection was changed from the menu works on the
    // new selection.
    controls().AllSelectOfList->trigger();
    controls().Command8->click();
    EXPECT_EQ(entries(), QStringList({entry("*A"), entry("*B"), entry("*C"), entry("*D")}));
    // Nothing selected: nothing changes.
    controls().listSelection->clearSelection();
    controls().Command8->click();
    EXPECT_EQ(entries(), QStringList({entry("*A"), entry("*B"), entry("*C"), entry("*D")}));
}

TEST_F(ListEditingTest, ModeAndRotationWordsAreWrittenInPlace)
{
    startWithList({"A", "B", "C", "D"});
    openWindow();
    controls().listModel->setText(2, entry("*C"));
    selectListRows({0, 2});
    state().CurrentShown = true;
    controls().Option1[2]->click();
    EXPECT_EQ(entries(),
              QStringList({entry("A", "指定 このまま"), entry("B"), entry("*C", "指定 このまま"),
                           entry("D")}));
    EXPECT_EQ(status(), QStringLiteral("位置設定を指定にしています..."));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(state().CurrentShown, false);
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::ModeOrRotation);
    controls().Option3[1]->click();
    EXPECT_EQ(status(), QStringLiteral("設定を左まわりにしています..."));
    controls().Option1[1]->click();
    controls().Option3[2]->click();
    EXPECT_EQ(entries(),
              QStringList({entry("A", "中央 右まわり"), entry("B"), entry("*C", "中央 右まわり"),
                           entry("D")}));

    // The same word again still marks the list changed.
    state().ListChanged = false;
    controls().Option3[2]->click();
    EXPECT_TRUE(state().ListChanged);

    // Nothing selected, or the buttons set by the program: no entry changes.
    const QStringList before = entries();
    state().ListChanged = false;
    controls().listSelection->clearSelection();
    controls().Option3[0]->click();
    EXPECT_EQ(entries(), before);
    EXPECT_FALSE(state().ListChanged);
    selectListRows({1});
    state().Busy = true;
    editing().Option1_Click(0);
    state().Busy = false;
    controls().Option1[0]->setChecked(true);
    EXPECT_EQ(entries(), before);
    EXPECT_FALSE(state().ListChanged);
}

TEST_F(ListEditingTest, TheListsClickShowsTheCurrentEntrysModeAndRotation)
{
    startWithList({"A", "B"});
    openWindow();
    controls().listModel->setText(1, entry("B", "指定 右まわり"));
    state().LastCommand = core::LastCommandCode::Ended;
    state().ActivePane = core::ActivePaneCode::FileBox;
    controls().listSelection->setCurrentIndex(controls().listModel->index(1),
                                              QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(controls().Option1[2]->isChecked());
    EXPECT_TRUE(controls().Option3[2]->isChecked());
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::ListClick);
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::List);
    // Showing the entry changed nothing in it.
    EXPECT_EQ(entries()[1], entry("B", "指定 右まわり"));
    EXPECT_FALSE(state().ListChanged);
}

// Fit and fill are chosen as the other modes are: on a selection, for added files, and
// shown back by the list's Click and by taking the entry in hand.
TEST_F(ListEditingTest, FitAndFillAreChosenLikeTheOtherModes)
{
    startWithList({"A", "B", "C"});
    openWindow();
    selectListRows({0, 2});
    controls().Option1[4]->click();
    EXPECT_EQ(status(), QStringLiteral("位置設定を一面にしています..."));
    EXPECT_EQ(entries(),
              QStringList({entry("A", "一面 このまま"), entry("B"), entry("C", "一面 このまま")}));
    EXPECT_TRUE(state().ListChanged);
    controls().Option1[3]->click();
    controls().Option3[1]->click();
    EXPECT_EQ(entries(),
              QStringList({entry("A", "枠内 左まわり"), entry("B"), entry("C", "枠内 左まわり")}));

    // The list's Click shows each entry's mode on its button.
    for (const auto &[row, button] : {std::pair{1, 0}, std::pair{2, 3}}) {
        controls().listSelection->setCurrentIndex(controls().listModel->index(row),
                                                  QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(controls().Option1[static_cast<size_t>(button)]->isChecked()) << row;
    }
    controls().listModel->setText(1, entry("B", "一面 このまま"));
    EXPECT_EQ(form().listFile().GetListEntry(1), QStringLiteral("/p/B.jpg"));
    EXPECT_TRUE(controls().Option1[4]->isChecked());
    EXPECT_EQ(state().CurrentMode, QStringLiteral("FILL"));
    EXPECT_EQ(form().listFile().GetListEntry(0), QStringLiteral("/p/A.jpg"));
    EXPECT_TRUE(controls().Option1[3]->isChecked());
    EXPECT_EQ(state().CurrentMode, QStringLiteral("FIT"));

    // Added files take the chosen fit or fill.
    const QString folder = openFolder({"a.png"});
    controls().listSelection->clearSelection();
    for (const auto &[button, words] : {std::pair{3, QStringLiteral("枠内 このまま")},
                                        std::pair{4, QStringLiteral("一面 このまま")}}) {
        controls().Option1[static_cast<size_t>(button)]->setChecked(true);
        controls().Option3[0]->setChecked(true);
        selectFiles({0});
        controls().Command1->click();
        EXPECT_EQ(entries().front(),
                  QStringLiteral("　 ") + words + QStringLiteral("  ") + folder
                          + QStringLiteral("a.png"));
    }
}

TEST_F(ListEditingTest, TheListMenuSelectsClearsAndRemovesWithoutMarkingTheListChanged)
{
    startWithList({"A", "B", "C"});
    openWindow();
    controls().listModel->setText(0, entry("*A"));
    controls().listModel->setText(2, entry("*C"));
    selectListRows({1});

    controls().AllSelectOfList->trigger();
    EXPECT_EQ(selectedRows(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(form().listSelection().current(), 1);
    EXPECT_EQ(status(), QStringLiteral("ﾘｽﾄを全て選択しています..."));

    controls().AllClearStarOfList->trigger();
    EXPECT_EQ(entries(), QStringList({entry("A"), entry("B"), entry("C")}));
    EXPECT_EQ(status(), QStringLiteral("ﾘｽﾄの全ての☆印を消しています..."));

    controls().AllClearSelectOfList->trigger();
    EXPECT_EQ(selectedRows(), QList<int>{});
    EXPECT_EQ(status(), QStringLiteral("ﾘｽﾄの全ての選択を解除しています..."));

    controls().AllRemoveOfList->trigger();
    EXPECT_EQ(controls().listModel->rowCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("ﾘｽﾄを削除しています..."));
    EXPECT_FALSE(state().ListChanged);
    EXPECT_FALSE(state().Busy);
}

TEST_F(ListEditingTest, EscapeClearsStarsAndBothBoxesWithoutMarkingTheListChanged)
{
    startWithList({"A", "B", "C"});
    openWindow();
    openFolder({"a.png", "b.png"});
    selectFiles({0, 1});
    controls().listModel->setText(0, entry("*A"));
    controls().listModel->setText(1, entry("*B"));
    selectListRows({1, 2});
    pressKey(controls().Command4, Qt::Key_Escape);
    EXPECT_EQ(entries(), QStringList({entry("A"), entry("B"), entry("C")}));
    EXPECT_EQ(selectedRows(), QList<int>{});
    EXPECT_EQ(selectedFiles(), QList<int>{});
    EXPECT_EQ(status(), QStringLiteral("ﾌｧｲﾙとﾘｽﾄの選択を全て解除して☆を消しています..."));
    EXPECT_FALSE(state().ListChanged);
    EXPECT_FALSE(state().Busy);
}

} // namespace
