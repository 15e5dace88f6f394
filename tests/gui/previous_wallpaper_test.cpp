// "前の壁紙" through the real window: the compact menu bar's, the tray menu's and the list
// menu's entries go back through the wallpapers of this run; "次の壁紙" then comes forward
// again before the list goes on.
#include "changer/scheduler.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "shell/tray_handler.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QPushButton>

namespace {

using testing_support::SchedulerFixture;
using testing_support::waitFor;

class PreviousWallpaperTest : public SchedulerFixture
{
protected:
    // Manual mode, four flat pictures in list order, the first current and shown.
    void startWithFour()
    {
        startWith(pictureLines(4), settings(false, QStringLiteral("5"), true));
        ASSERT_EQ(controls().listModel->rowCount(), 4);
    }

    // The tray menu's and the list menu's "前の壁紙" are both enabled, or both greyed (the
    // compact bar's shows its state only while the bar shows it).
    void expectPreviousEnabled(bool enabled)
    {
        for (QAction *a : {controls().mnuPreviousWallpaper, controls().mnuCommandPreviousWallPaper})
            EXPECT_EQ(a->isEnabled(), enabled) << a->objectName().toStdString();
    }

    // The picture on the desktop and the list's current entry.
    void expectShown(int row)
    {
        EXPECT_EQ(desktopColour(), colour(row));
        EXPECT_EQ(state().SelFirst, row);
        EXPECT_EQ(form().listSelection().current(), row);
        EXPECT_EQ(form().windowTitle(),
                  QStringLiteral("p%1.png - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt").arg(row));
    }
};

TEST_F(PreviousWallpaperTest, BackThroughTheRunThenForwardBeforeTheListGoesOn)
{
    startWithFour();
    expectPreviousEnabled(false);
    for (int i = 0; i < 3; ++i)
        controls().mnuNextWallpaper->trigger();
    expectShown(3);
    expectPreviousEnabled(true);

    // The tray menu's entry, then the list menu's.
    controls().mnuPreviousWallpaper->trigger();
    expectShown(2);
    controls().mnuCommandPreviousWallPaper->trigger();
    expectShown(1);
    EXPECT_FALSE(form().listSelection().isSelected(3));
    EXPECT_TRUE(form().listSelection().isSelected(1));
    // Nothing before the first change of the run.
    expectPreviousEnabled(false);
    EXPECT_FALSE(scheduler().previousWallpaper());
    expectShown(1);

    // Forward through 2 and 3, then on in the list's order.
    for (int row : {2, 3, 0, 1}) {
        SCOPED_TRACE(row);
        controls().mnuNextWallpaper->trigger();
        expectShown(row);
    }
    expectPreviousEnabled(true);
}

TEST_F(PreviousWallpaperTest, CompactMenuBarGoesBack)
{
    startWithFour();
    form().trayHandler().mnuSizeNormal_Click();
    ASSERT_TRUE(waitFor([this] { return form().isVisible(); }));
    controls().mnuResizeButton->trigger();
    ASSERT_TRUE(controls().mnuPreviousWallpaperButton->isVisible());
    EXPECT_FALSE(controls().mnuPreviousWallpaperButton->isEnabled());

    controls().mnuNextWallpaperButton->trigger();
    controls().mnuNextWallpaperButton->trigger();
    expectShown(2);
    ASSERT_TRUE(controls().mnuPreviousWallpaperButton->isEnabled());
    controls().mnuPreviousWallpaperButton->trigger();
    expectShown(1);
    EXPECT_FALSE(controls().mnuPreviousWallpaperButton->isEnabled());
    // The remove entry names the picture shown again.
    EXPECT_TRUE(controls().mnuRemoveItemButton->isVisible());
    EXPECT_EQ(controls().mnuCommand2->text(), QStringLiteral("p1.pngをﾘｽﾄからはずす"));
}

TEST_F(PreviousWallpaperTest, EntriesThatLeftTheListArePassedOver)
{
    startWithFour();
    for (int i = 0; i < 3; ++i)
        controls().mnuNextWallpaper->trigger();
    // p2's entry goes; the others move up a row.
    ASSERT_TRUE(controls().listModel->remove(2));
    ASSERT_TRUE(waitFor([this] { return controls().mnuPreviousWallpaper->isEnabled(); }));
    controls().mnuPreviousWallpaper->trigger();
    expectShown(1);

    // Without p1 too, there is nothing left to go back to.
    controls().mnuNextWallpaper->trigger();
    EXPECT_EQ(desktopColour(), colour(3));
    ASSERT_TRUE(controls().listModel->remove(1));
    EXPECT_TRUE(waitFor([this] { return !controls().mnuPreviousWallpaper->isEnabled(); }));
    EXPECT_FALSE(scheduler().previousWallpaper());
    EXPECT_EQ(desktopColour(), colour(3));
}

TEST_F(PreviousWallpaperTest, ApplyCommandJoinsTheRun)
{
    startWithFour();
    controls().mnuNextWallpaper->trigger();
    form().trayHandler().mnuSizeNormal_Click();
    ASSERT_TRUE(waitFor([this] { return form().isVisible(); }));
    selectListRows({3});
    controls().Command4->click();
    EXPECT_EQ(desktopColour(), colour(3));

    controls().mnuCommandPreviousWallPaper->trigger();
    expectShown(1);
    controls().mnuCommandNextWallPaper->trigger();
    expectShown(3);
}

} // namespace
