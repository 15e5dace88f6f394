// The change step: which entry comes next, its rotation, and the viewer's part in it.
#include "changer/scheduler.h"
#include "changer/scheduler_rules.h"
#include "changer/wallpaper_application.h"
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/tray_icon.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <functional>

namespace {

using testing_support::SchedulerFixture;
using testing_support::waitFor;

class SchedulerTest : public SchedulerFixture
{
protected:
    // Makes row the current entry, already shown, with nothing else selected.
    void makeCurrent(int row)
    {
        selectListRows({row});
        state().SelFirst = static_cast<int16_t>(row);
        state().SelLast = static_cast<int16_t>(row);
        state().CurrentShown = true;
    }

    void star(int row)
    {
        QString text = controls().listModel->text(row);
        text[0] = list::kStarMark;
        controls().listModel->setText(row, text);
    }
};

// The entry a random change draws, by the rule the scheduler follows.
int drawEntry(QRandomGenerator &random, int count, const QList<int> &starred, int current)
{
    changer::NextEntryInput in;
    in.selFirst = static_cast<int16_t>(current);
    in.selLast = in.selFirst;
    in.count = count;
    in.random = true;
    in.marked = [&starred](int row) {
        return starred.contains(row);
    };
    in.draw = [&random] {
        return random.generateDouble();
    };
    return changer::nextEntry(in).selFirst;
}

TEST_F(SchedulerTest, ListOrderWrapsAtTheLastEntry)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    ASSERT_EQ(controls().listModel->rowCount(), 3);
    EXPECT_EQ(state().SelFirst, 0);
    EXPECT_FALSE(controls().Timer1->isActive());

    for (int expected : {1, 2, 0, 1}) {
        SCOPED_TRACE(expected);
        scheduler().changeNow();
        EXPECT_EQ(state().SelFirst, expected);
        EXPECT_EQ(state().SelLast, expected);
        EXPECT_EQ(state().LastShownIndex, expected);
        EXPECT_EQ(state().CurrentShown, true);
        EXPECT_EQ(state().TickCount, 0);
        EXPECT_TRUE(starred(expected));
        EXPECT_TRUE(form().listSelection().isSelected(expected));
        EXPECT_EQ(form().listSelection().current(), expected);
        EXPECT_EQ(desktopColour(), colour(expected));
        EXPECT_EQ(form().windowTitle(),
                  QStringLiteral("p%1.png - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt").arg(expected));
        EXPECT_EQ(controls().mnuCommand2->text(),
                  QStringLiteral("p%1.pngをﾘｽﾄからはずす").arg(expected));
        EXPECT_TRUE(controls().mnuCommand2->isVisible());
        EXPECT_TRUE(state().RemoveMenuShown);
        // Manual mode: the change leaves the timer stopped.
        EXPECT_FALSE(controls().Timer1->isActive());
    }
}

TEST_F(SchedulerTest, EntryChosenByTheUserIsShownBeforeMovingOn)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    makeCurrent(2);
    state().CurrentShown = false;
    scheduler().changeNow();
    EXPECT_EQ(state().LastShownIndex, 2);
    EXPECT_EQ(desktopColour(), colour(2));
    scheduler().changeNow();
    EXPECT_EQ(state().LastShownIndex, 0);
}

TEST_F(SchedulerTest, SelectedRangeIsWalkedThenListOrderGoesOn)
{
    startWith(pictureLines(9), settings(false, QStringLiteral("5"), true));
    const list::ListSelection &selection = form().listSelection();
    selectListRows({2, 5, 7});
    state().SelFirst = 2;
    state().SelLast = 7;
    state().CurrentShown = true;

    scheduler().changeNow();
    EXPECT_EQ(state().SelFirst, 5);
    EXPECT_EQ(state().SelLast, 7);
    EXPECT_FALSE(selection.isSelected(2));
    EXPECT_TRUE(selection.isSelected(5));
    EXPECT_TRUE(selection.isSelected(7));
    EXPECT_EQ(desktopColour(), colour(5));

    scheduler().changeNow();
    EXPECT_EQ(state().SelFirst, 7);
    EXPECT_FALSE(selection.isSelected(5));
    EXPECT_TRUE(selection.isSelected(7));
    EXPECT_EQ(desktopColour(), colour(7));

    scheduler().changeNow();
    EXPECT_EQ(state().SelFirst, 8);
    EXPECT_EQ(state().SelLast, 8);
    EXPECT_FALSE(selection.isSelected(7));
    EXPECT_TRUE(selection.isSelected(8));
    EXPECT_EQ(desktopColour(), colour(8));
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(starred(row), row == 5 || row == 7 || row == 8) << row;
}

TEST_F(SchedulerTest, SelectedRangeGoesOnAtRandomAfterItsEnd)
{
    startWith(pictureLines(9, QStringLiteral("CN")), settings(false, QStringLiteral("5"), true));
    controls().Check1->setChecked(true);
    selectListRows({2, 5, 7});
    state().SelFirst = 2;
    state().SelLast = 7;
    state().CurrentShown = true;
    state().Random.seed(4711);
    QRandomGenerator reference(4711);

    scheduler().changeNow();
    scheduler().changeNow();
    ASSERT_EQ(state().SelFirst, 7);
    // Walking the range draws nothing.
    EXPECT_EQ(state().Random.generate(), reference.generate());

    state().Random.seed(99);
    reference.seed(99);
    const int expected = drawEntry(reference, 9, {5, 7}, 7);
    scheduler().changeNow();
    EXPECT_EQ(state().SelFirst, expected);
    EXPECT_NE(expected, 7);
    EXPECT_EQ(state().SelLast, expected);
    EXPECT_EQ(desktopColour(), colour(expected));
}

TEST_F(SchedulerTest, RandomWithOneEntryShowsItAgain)
{
    startWith(pictureLines(1, QStringLiteral("CN")), settings(false, QStringLiteral("5"), true));
    controls().Check1->setChecked(true);
    makeCurrent(0);
    for (int round = 0; round < 2; ++round) {
        scheduler().changeNow();
        EXPECT_EQ(state().SelFirst, 0);
        EXPECT_EQ(state().LastShownIndex, 0);
        EXPECT_TRUE(starred(0));
        EXPECT_EQ(desktopColour(), colour(0));
    }
}

TEST_F(SchedulerTest, RandomSkipsStarredEntriesAndUsesTheLastOfFiftyOneDraws)
{
    struct Case
    {
        int count;
        QList<int> starredRows;
        int current;
        quint32 seed;
    };
    // Six entries, every other starred: the first draw of 3 or 5 is taken.
    // Two entries, the other one starred: every draw fails, the 51st is taken.
    const Case cases[] = {{6, {0, 2, 4}, 1, 7}, {2, {0}, 1, 1}, {2, {0}, 1, 2}, {2, {0}, 1, 3}};
    startWith(pictureLines(6, QStringLiteral("CN")), settings(false, QStringLiteral("5"), true));
    controls().Check1->setChecked(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, seed " << c.seed);
        while (controls().listModel->rowCount() > c.count)
            controls().listModel->remove(controls().listModel->rowCount() - 1);
        for (int row = 0; row < c.count; ++row) {
            QString text = controls().listModel->text(row);
            text[0] = c.starredRows.contains(row) ? list::kStarMark : list::kUnmarked;
            controls().listModel->setText(row, text);
        }
        makeCurrent(c.current);
        state().Random.seed(c.seed);
        QRandomGenerator reference(c.seed);
        const int expected = drawEntry(reference, c.count, c.starredRows, c.current);

        scheduler().changeNow();
        EXPECT_EQ(state().SelFirst, expected);
        EXPECT_EQ(state().LastShownIndex, expected);
        EXPECT_EQ(desktopColour(), colour(expected));
        // Exactly the draws of the choice were made (centred entries get no rotation draw).
        EXPECT_EQ(state().Random.generate(), reference.generate());
    }
}

TEST_F(SchedulerTest, RotationIsRandomOnlyForTiledEntriesWithRandomOn)
{
    struct Case
    {
        const char *letters;
        bool random;
        bool notRotate;
        bool randomRotation;
    };
    const Case cases[] = {
            {"TN", true, false, true},   {"TR", true, false, true},  {"TL", true, true, false},
            {"TR", false, false, false}, {"CL", true, false, false}, {"SR", true, false, false},
            {"CN", true, false, false},
    };
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), true));
    // A picture wider than high shows whether it was turned.
    const QString wide = writeColourPicture(QStringLiteral("wide.png"), 30, 20, Qt::darkCyan);
    quint32 seed = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.letters << " random " << c.random << " notRotate " << c.notRotate);
        const QString letters = QString::fromLatin1(c.letters);
        const QString entry = list::composeEntry(list::modeFromLetter(letters.at(0)),
                                                 list::rotationFromLetter(letters.at(1)), wide);
        controls().listModel->setText(0, entry);
        star(1);
        controls().Check1->setChecked(c.random);
        controls().mnuNotRotate->setChecked(c.notRotate);
        makeCurrent(1);
        state().Random.seed(seed);
        QRandomGenerator reference(seed++);
        if (c.random) {
            ASSERT_EQ(drawEntry(reference, 2, {1}, 1), 0);
        }

        scheduler().changeNow();
        ASSERT_EQ(state().SelFirst, 0);
        QString expected = letters.mid(1, 1);
        if (c.randomRotation)
            expected = QStringLiteral("RLN").at(static_cast<int>(reference.generateDouble() * 3));
        EXPECT_EQ(state().CurrentRotation, expected);
        EXPECT_EQ(QImage(form().wallpaper().savedBitmapPath()).size(),
                  expected == QLatin1String("N") ? QSize(30, 20) : QSize(20, 30));
        // The entry keeps its own rotation; it only gains the star.
        EXPECT_EQ(controls().listModel->text(0).mid(1), entry.mid(1));
        EXPECT_EQ(state().Random.generate(), reference.generate());
    }
}

TEST_F(SchedulerTest, ViewerIsToldToQuitAfterAChangeInMinutesOnly)
{
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), true));
    ASSERT_EQ(viewerCount(), 0);
    scheduler().changeNow();
    EXPECT_EQ(desktopColour(), colour(1));
    EXPECT_EQ(viewerCount(), 1);

    chooseUnit(false);
    EXPECT_EQ(controls().Timer1->interval(), 60000);
    scheduler().changeNow();
    EXPECT_EQ(desktopColour(), colour(0));
    EXPECT_TRUE(waitFor([] { return viewerCount() == 0; }));
}

TEST_F(SchedulerTest, APictureTheViewerCannotOpenIsNamedOnTheStatusLine)
{
    const QString missing = path(QStringLiteral("gone.png"));
    const QString corrupt = writeFile(QStringLiteral("corrupt.png"), QByteArray(400, 'z'));
    const QString whole = writeColourPicture(QStringLiteral("whole.png"), 64, 64, Qt::white);
    const QString truncated = writeFile(QStringLiteral("truncated.png"), readFile(whole).left(60));
    QStringList lines = pictureLines(3);
    lines.insert(2, QStringLiteral("TN ") + missing);
    lines.insert(3, QStringLiteral("TN ") + corrupt);
    lines.insert(4, QStringLiteral("TN ") + truncated);
    startWith(lines, settings(false, QStringLiteral("5"), true));
    scheduler().changeNow();
    ASSERT_EQ(desktopColour(), colour(1));
    const QString titleOfTheDesktopsPicture = form().windowTitle();

    // The timer's change step, the tray icon's left press and the menu bar's "次の壁紙".
    const struct
    {
        const char *way;
        std::function<void()> change;
        QString picture;
    } cases[] = {
            {"timer", [this] { scheduler().changeNow(); }, missing},
            {"tray", [this] { form().trayIcon().deliver(platform::WM_LBUTTONDOWN); }, corrupt},
            {"menu bar", [this] { controls().mnuNextWallpaperButton->trigger(); }, truncated},
    };
    int entry = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        c.change();
        ++entry;
        EXPECT_EQ(state().LastShownIndex, entry);
        EXPECT_EQ(controls().Label2->text(), c.picture + QStringLiteral(" を開けませんでした。"));
        EXPECT_EQ(desktopColour(), colour(1));
        EXPECT_TRUE(starred(entry));
        // The title keeps naming the picture the desktop shows; the entry to remove is
        // the one that failed.
        EXPECT_EQ(form().windowTitle(), titleOfTheDesktopsPicture);
        EXPECT_EQ(controls().mnuCommand2->text(),
                  QFileInfo(c.picture).fileName() + QStringLiteral("をﾘｽﾄからはずす"));
    }

    // The next picture that opens clears the report.
    scheduler().changeNow();
    EXPECT_EQ(desktopColour(), colour(2));
    EXPECT_FALSE(controls().Label2->text().contains(QStringLiteral("開けませんでした")));
}

} // namespace
