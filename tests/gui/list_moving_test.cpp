// Moving the selected entries with the up and down buttons: one place per press or per
// mouse move while dragging over them, a run held at the top or bottom, and the range
// they keep while the pointer stays on them.
#include "list/list_moving.h"
#include "list/list_selection.h"
#include "platform/screen_metrics.h"
#include "support/list_editing_fixture.h"

#include <QPushButton>

namespace {

using namespace testing_support;

struct MoveCase
{
    const char *name;
    const char *before;
    int button;
    int presses;
    const char *after;
};

void PrintTo(const MoveCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListMoveTest : public ListEditingTest, public ::testing::WithParamInterface<MoveCase>
{
protected:
    // Starts on "A B* C" and the like.
    void startWithOrder(const QString &text)
    {
        QStringList names;
        QList<int> selected;
        for (const QString &item : text.split(u' ')) {
            if (item.endsWith(u'*'))
                selected << static_cast<int>(names.size());
            names << item.left(1);
        }
        startWithList(names);
        openWindow();
        selectListRows(selected);
    }
};

TEST_P(ListMoveTest, MovesTheSelectedEntriesOnePlacePerPress)
{
    const MoveCase &c = GetParam();
    startWithOrder(QString::fromUtf8(c.before));
    QPushButton *button = controls().Command5[static_cast<size_t>(c.button)];
    button->setFocus();
    for (int i = 0; i < c.presses; ++i)
        button->click();
    EXPECT_EQ(order(), QString::fromUtf8(c.after));
    EXPECT_EQ(state().ListChanged, QString::fromUtf8(c.before) != QString::fromUtf8(c.after));
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::Moving);
    // The range is where the selected entries are; the current entry is its first
    // (up) or last (down) one.
    const QList<int> selected = selectedRows();
    EXPECT_EQ(state().SelFirst, selected.front());
    EXPECT_EQ(state().SelLast, selected.back());
    EXPECT_EQ(form().listSelection().current(), c.button == 0 ? selected.front() : selected.back());
}

INSTANTIATE_TEST_SUITE_P(
        Table, ListMoveTest,
        ::testing::Values(MoveCase{"SplitUp", "A B* C D* E", 0, 1, "B* A D* C E"},
                          MoveCase{"SplitDown", "A* B C* D* E", 1, 1, "B A* E C* D*"},
                          MoveCase{"SplitUpAtTheTop", "A* B C* D", 0, 1, "A* C* B D"},
                          MoveCase{"SplitDownAtTheBottom", "A B* C D*", 1, 1, "A C B* D*"},
                          MoveCase{"DownWithTheLast", "A B C*", 1, 2, "A B C*"},
                          MoveCase{"UpTwice", "A B C* D E*", 0, 2, "C* A E* B D"},
                          MoveCase{"DownPastTheEnd", "A* B C* D", 1, 3, "B D A* C*"}),
        [](const ::testing::TestParamInfo<MoveCase> &info) { return info.param.name; });

TEST_F(ListEditingTest, ARunHeldAtTheTopMovesBackDownWhole)
{
    startWithList({"A", "B", "C", "D"});
    openWindow();
    selectListRows({0, 1});
    controls().Command5[0]->setFocus();
    controls().Command5[0]->click();
    EXPECT_EQ(order(), QStringLiteral("A* B* C D"));
    EXPECT_EQ(state().SelLast, 1);
    controls().Command5[1]->click();
    EXPECT_EQ(order(), QStringLiteral("C A* B* D"));
}

TEST_F(ListEditingTest, LeavingTheMoveButtonsEndsTheKeptRange)
{
    startWithList({"A", "B", "C", "D"});
    openWindow();
    selectListRows({1});
    controls().Command5[1]->setFocus();
    controls().Command5[1]->click();
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::Moving);
    // The list's Click ran when the current entry was set, then the move took over.
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::ListClick);
    controls().Command4->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::List);
}

TEST_F(ListEditingTest, ARangeKeptByTheMoveButtonsFollowsASelectionChangedFromTheMenu)
{
    startWithList({"A", "B", "C", "D", "E"});
    openWindow();
    selectListRows({3});
    controls().Command5[1]->setFocus();
    controls().Command5[1]->click();
    ASSERT_EQ(order(), QStringLiteral("A B C E D*"));
    controls().AllSelectOfList->trigger();
    controls().listSelection->select(controls().listModel->index(4), QItemSelectionModel::Deselect);
    controls().Command5[1]->click();
    EXPECT_EQ(order(), QStringLiteral("D A* B* C* E*"));
}

TEST_F(ListEditingTest, DraggingOverTheMoveButtonsMovesOncePerMouseMove)
{
    startWithList({"A", "B", "C", "D", "E"});
    openWindow();
    selectListRows({3});
    state().LastMouseY = 0;
    QPushButton *up = controls().Command5[0];
    moveMouse(up, -2, Qt::LeftButton);
    EXPECT_EQ(order(), QStringLiteral("A B D* C E"));
    EXPECT_EQ(form().cursor().shape(), Qt::SizeVerCursor);
    moveMouse(up, -5, Qt::LeftButton);
    EXPECT_EQ(order(), QStringLiteral("A D* B C E"));
    // Sideways: no move.
    moveMouse(up, -5, Qt::LeftButton);
    EXPECT_EQ(order(), QStringLiteral("A D* B C E"));
    // Down, whichever button the drag started on.
    moveMouse(up, 3, Qt::LeftButton);
    EXPECT_EQ(order(), QStringLiteral("A B D* C E"));
    EXPECT_EQ(state().LastMouseY,
              static_cast<float>(platform::ScreenMetrics::primary().toTwipsY(3)));
    // Another button held as well: no drag.
    moveMouse(up, -20, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(order(), QStringLiteral("A B D* C E"));

    // Without a button: the button's help, and the arrow pointer again.
    moveMouse(controls().Command5[1], 4, Qt::NoButton);
    EXPECT_EQ(status(), shell::statusHelpText(core::StatusHelpId::MoveDown, {}));
    EXPECT_EQ(form().cursor().shape(), Qt::ArrowCursor);
    moveMouse(up, 4, Qt::NoButton);
    EXPECT_EQ(status(), shell::statusHelpText(core::StatusHelpId::MoveUp, {}));
    EXPECT_EQ(order(), QStringLiteral("A B D* C E"));
}

} // namespace
