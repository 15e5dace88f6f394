// The main window laid out for its size, compact mode, the screen clamp and always on top.
#include "list/file_list_box.h"
#include "platform/screen_metrics.h"
#include "platform/window_position.h"
#include "shell/compact_mode.h"
#include "shell/tray_handler.h"
#include "support/form1_fixture.h"
#include "support/shown_controls.h"
#include "support/wait_for.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

using testing_support::Form1Test;
using testing_support::waitFor;

class MainWindowLayoutTest : public Form1Test
{
protected:
    // Opens the window from the tray menu, as a user does.
    void openWindow()
    {
        startKaleidon();
        form().trayHandler().mnuSizeNormal_Click();
        ASSERT_TRUE(waitFor([this] { return form().isVisible(); }));
    }

    void resizeTo(QSize size)
    {
        form().resize(size);
        ASSERT_TRUE(waitFor([this, size] { return form().size() == size; }));
    }

    // Every shown control inside the client area, no two overlapping.
    void expectTidy(const char *what)
    {
        SCOPED_TRACE(what);
        const QRect client = form().centralWidget()->rect();
        const QList<testing_support::ShownControl> shown = testing_support::shownControls(form());
        ASSERT_GT(shown.size(), 20);
        for (const auto &c : shown)
            EXPECT_TRUE(client.contains(c.rect))
                    << c.name.toStdString() << " leaves the window: " << c.rect.x() << ","
                    << c.rect.y() << " " << c.rect.width() << "x" << c.rect.height();
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].rect.intersects(shown[j].rect))
                        << shown[i].name.toStdString() << " overlaps "
                        << shown[j].name.toStdString();
    }

    QStringList menuBarEntries()
    {
        QStringList entries;
        for (QAction *a : form().menuBar()->actions())
            if (a->isVisible())
                entries << a->text();
        return entries;
    }
};

// The window opens wide enough to show every caption whole, and stays tidy at every
// size that holds its controls, with and without the file pane.
TEST_F(MainWindowLayoutTest, EverySizeHoldsItsControls)
{
    openWindow();
    EXPECT_EQ(testing_support::cutCaptions(form()), QStringList());
    EXPECT_EQ(controls().Command4->text(), QStringLiteral("この絵を壁紙に(&W)"));
    expectTidy("opening size");

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize opening = form().size();
    struct Size
    {
        const char *name;
        QSize size;
    };
    const Size sizes[] = {
            {"wide", QSize(screen.width() - 10, opening.height())},
            {"tall", QSize(opening.width(), screen.height() - 40)},
            {"low", QSize(opening.width(), 320)},
    };
    for (const Size &s : sizes) {
        resizeTo(s.size);
        expectTidy(s.name);
        controls().Command6->click();
        EXPECT_FALSE(controls().File1->isVisibleTo(&form()));
        EXPECT_FALSE(controls().Command1->isVisibleTo(&form()));
        EXPECT_FALSE(controls().ManyFileAddToList->isVisible());
        expectTidy(s.name);
        controls().Command6->click();
        EXPECT_TRUE(controls().File1->isVisibleTo(&form()));
        EXPECT_TRUE(controls().ManyFileAddToList->isVisible());
    }
}

// Hiding the pane moves the button column under Command6 and widens the list.
TEST_F(MainWindowLayoutTest, HidingTheFilePaneWidensTheList)
{
    openWindow();
    const int listWidth = controls().List1->width();
    controls().Command6->click();
    EXPECT_FALSE(state().FileBoxVisible);
    EXPECT_EQ(controls().Command2->x(), controls().Command6->x());
    EXPECT_GT(controls().List1->width(), listWidth + controls().Command6->x());
}

// A narrow window shortens the three long captions; widening it brings them back.
TEST_F(MainWindowLayoutTest, NarrowWindowShortensCaptions)
{
    openWindow();
    resizeTo(QSize(380, form().height()));
    EXPECT_EQ(controls().Command4->text(), QStringLiteral("壁紙(&W)"));
    EXPECT_EQ(controls().Command7->text(), QStringLiteral("検索"));
    EXPECT_EQ(controls().Command11->text(), QStringLiteral("指定"));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    resizeTo(QSize(screen.width() - 10, form().height()));
    EXPECT_EQ(controls().Command4->text(), QStringLiteral("この絵を壁紙に(&W)"));
    EXPECT_NE(controls().Command7->text(), QStringLiteral("検索"));
    EXPECT_NE(controls().Command11->text(), QStringLiteral("指定"));
    EXPECT_EQ(testing_support::cutCaptions(form()), QStringList());
}

// The status line and the progress bar's place follow the bottom edge.
TEST_F(MainWindowLayoutTest, StatusLineFollowsTheBottom)
{
    openWindow();
    resizeTo(QSize(form().width(), form().height() - 40));
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const QWidget *client = form().centralWidget();
    EXPECT_EQ(controls().Label2->geometry().bottom(), client->height() - 1);
    EXPECT_EQ(m.toPixelsY(state().ProgressTop), controls().Label2->y());
    EXPECT_EQ(m.toPixelsX(state().ProgressLeft + state().ProgressWidth + 100), client->width());
}

// A window partly off the screen is pulled back on the next resize and on a click on
// the window's background.
TEST_F(MainWindowLayoutTest, KeptOnTheScreen)
{
    openWindow();
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const QRect screen(0, 0, m.widthPixels, m.heightPixels - m.toPixelsY(500));
    form().setGeometry(QRect(QPoint(screen.right() - 100, -30), form().size()));
    QCoreApplication::processEvents();
    resizeTo(form().size() - QSize(0, 10));
    EXPECT_TRUE(screen.contains(form().frameGeometry()));

    form().setGeometry(QRect(QPoint(-50, 10), form().size()));
    ASSERT_TRUE(waitFor([this] { return form().geometry().x() == -50; }));
    QWidget *client = form().centralWidget();
    const QPoint background(2, client->height() / 2);
    ASSERT_EQ(client->childAt(background), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, background, client->mapToGlobal(background),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, background, client->mapToGlobal(background),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    QCoreApplication::sendEvent(client, &release);
    // The frame's left edge, title bar and all.
    EXPECT_EQ(form().frameGeometry().x(), 0);
}

// Compact mode shrinks the window to its menu bar with the compact entries; "拡大" gives
// back the size it had.
TEST_F(MainWindowLayoutTest, CompactModeThereAndBack)
{
    openWindow();
    const QRect before = form().geometry();
    controls().mnuResizeButton->trigger();
    EXPECT_EQ(state().CompactMode, 1);
    EXPECT_EQ(menuBarEntries(),
              QStringList({QStringLiteral("前の壁紙"), QStringLiteral("次の壁紙"),
                           QStringLiteral("拡大")}));
    EXPECT_FALSE(controls().mnuPreviousWallpaperButton->isEnabled());
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    // 4000 twips wide with the frame; the title bar and the menu bar alone.
    ASSERT_TRUE(waitFor([&] { return form().frameGeometry().width() == m.toPixelsX(4000); }));
    EXPECT_EQ(form().height(), form().menuBar()->sizeHint().height());
    // Nothing of the client area is left in the window.
    EXPECT_TRUE(waitFor([&] {
        return form().centralWidget()->geometry().intersected(form().rect()).height() == 0;
    }));
    EXPECT_EQ(form().geometry().topLeft(), before.topLeft());
    EXPECT_EQ(state().SavedWidth, m.toTwipsX(before.width()));
    // The compact move itself is not a resize by the user: the compact entries stay.
    testing_support::runEventsFor(50);
    EXPECT_EQ(controls().mnuResizeButton->text(), QStringLiteral("拡大"));

    controls().mnuResizeButton->trigger();
    EXPECT_EQ(state().CompactMode, 0);
    ASSERT_TRUE(waitFor([&] { return form().geometry() == before; }));
    EXPECT_EQ(menuBarEntries(),
              QStringList({QStringLiteral("ﾌｧｲﾙ"), QStringLiteral("ﾘｽﾄ"), QStringLiteral("ｵﾌﾟｼｮﾝ"),
                           QStringLiteral("縮小"), QStringLiteral("ﾍﾙﾌﾟ")}));
    EXPECT_EQ(testing_support::cutCaptions(form()), QStringList());
}

// With a current entry, the compact bar offers to remove it from the list.
TEST_F(MainWindowLayoutTest, CompactBarOffersTheRemoveEntry)
{
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"), {QStringLiteral("TN /p/a.png")});
    openWindow();
    state().RemoveMenuShown = true;
    controls().mnuResizeButton->trigger();
    EXPECT_TRUE(controls().mnuRemoveItemButton->isVisible());
    controls().mnuResizeButton->trigger();
    EXPECT_FALSE(controls().mnuRemoveItemButton->isVisible());
}

// Resized in compact mode (or back from the tray), the window gets the normal menu bar
// at its size; one click on "縮小" restores the size saved on the way in.
TEST_F(MainWindowLayoutTest, ResizedCompactWindowRestoresOnTheNextClick)
{
    openWindow();
    const QRect before = form().geometry();
    controls().mnuResizeButton->trigger();
    resizeTo(QSize(form().width() + 40, form().height() + 60));
    EXPECT_EQ(state().CompactMode, 1);
    EXPECT_EQ(controls().mnuResizeButton->text(), QStringLiteral("縮小"));
    EXPECT_TRUE(controls().mnuCommand->menuAction()->isVisible());
    EXPECT_FALSE(controls().mnuNextWallpaperButton->isVisible());
    controls().mnuResizeButton->trigger();
    EXPECT_EQ(state().CompactMode, 0);
    ASSERT_TRUE(waitFor([&] { return form().geometry() == before; }));
}

// The window leaves the topmost band while a dialog of the program is open and comes
// back after it; unticked, the dialog changes nothing.
TEST_F(MainWindowLayoutTest, TopmostWindowStepsBackForItsDialogs)
{
    openWindow();
    EXPECT_FALSE(platform::isTopmost(form()));
    controls().mnuSetWindowPosAlltimeTopMost->trigger();
    EXPECT_TRUE(controls().mnuSetWindowPosAlltimeTopMost->isChecked());
    EXPECT_TRUE(platform::isTopmost(form()));
    EXPECT_TRUE(form().isVisible());

    bool topmostDuringDialog = true;
    dialogs().setNextDialogAction([&](QDialog &d) {
        topmostDuringDialog = platform::isTopmost(form());
        d.accept();
    });
    controls().mnuPrintVersion->trigger();
    EXPECT_FALSE(topmostDuringDialog);
    EXPECT_TRUE(platform::isTopmost(form()));

    // After a message box too; unticked, nothing goes into the band.
    dialogs().setNextAnswer(QMessageBox::Ok);
    dialogs().information(&form(), QStringLiteral("Kaleidon"), QStringLiteral("x"));
    EXPECT_TRUE(platform::isTopmost(form()));
    controls().mnuSetWindowPosAlltimeTopMost->trigger();
    EXPECT_FALSE(platform::isTopmost(form()));
    dialogs().setNextDialogAction([&](QDialog &d) { d.accept(); });
    controls().mnuPrintVersion->trigger();
    EXPECT_FALSE(platform::isTopmost(form()));
}

// Every control and menu entry can be found by a screen reader.
TEST_F(MainWindowLayoutTest, EveryControlHasAnAccessibleName)
{
    openWindow();
    QList<QWidget *> widgets = form().findChildren<QWidget *>();
    widgets.prepend(&form());
    int named = 0;
    for (QWidget *w : widgets) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        ++named;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << name.toStdString();
    }
    EXPECT_GT(named, 40);
    for (QAction *a : form().findChildren<QAction *>()) {
        if (a->isSeparator() || a->objectName().isEmpty() || !a->isVisible())
            continue;
        EXPECT_FALSE(a->text().trimmed().isEmpty()) << a->objectName().toStdString();
    }
}

} // namespace
