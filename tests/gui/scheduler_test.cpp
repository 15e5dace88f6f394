// The change timer's tick and change step, its options and the countdown line.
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
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

using testing_support::SchedulerFixture;
using testing_support::waitFor;

class SchedulerTest : public SchedulerFixture
{
protected:
    changer::Scheduler &scheduler() { return form().scheduler(); }

    // Makes row the current entry, already shown, with nothing else selected.
    void makeCurrent(int row)
    {
        selectListRows({row});
        state().SelFirst = static_cast<int16_t>(row);
        state().SelLast = static_cast<int16_t>(row);
        state().CurrentShown = 1;
    }

    void star(int row)
    {
        QString text = controls().listModel->text(row);
        text[0] = list::kStarMark;
        controls().listModel->setText(row, text);
    }

    // Chooses the unit as the user does: Combo1's choice takes effect on a focus change.
    void chooseUnit(bool seconds)
    {
        controls().Combo1->setCurrentIndex(seconds ? 1 : 0);
        scheduler().Combo1_Change();
    }

    QString countdown() { return controls().mnuDisplay->text(); }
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
        EXPECT_EQ(state().CurrentShown, 1);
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
    state().CurrentShown = 0;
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
    state().CurrentShown = 1;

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
    state().CurrentShown = 1;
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
        EXPECT_EQ(form().windowTitle(),
                  QFileInfo(c.picture).fileName()
                          + QStringLiteral(" - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    }

    // The next picture that opens clears the report.
    scheduler().changeNow();
    EXPECT_EQ(desktopColour(), colour(2));
    EXPECT_FALSE(controls().Label2->text().contains(QStringLiteral("開けませんでした")));
}

TEST_F(SchedulerTest, NineHundredNinetyNineInSecondsNeverQuits)
{
    startWith(pictureLines(2), settings(false, QStringLiteral("999"), true));
    const QByteArray settingsFile = readFile(path(QStringLiteral("Kaleidon.ini")));
    EXPECT_EQ(state().IntervalCount, 999);
    EXPECT_EQ(countdown(), QStringLiteral("壁紙変更後１分で終了"));
    scheduler().changeNow();
    EXPECT_FALSE(state().QuitPending);
    EXPECT_EQ(countdown(), QStringLiteral("壁紙変更後１分で終了"));
    for (int tick = 0; tick < 3; ++tick)
        scheduler().Timer1_Timer();
    EXPECT_EQ(state().TickCount, 3);
    EXPECT_TRUE(form().trayIcon().isShown());
    EXPECT_EQ(readFile(path(QStringLiteral("Kaleidon.ini"))), settingsFile);
    EXPECT_EQ(state().LastShownIndex, 1);
}

TEST_F(SchedulerTest, NineHundredNinetyNineMinutesChangesOnceThenQuitsLeavingTheWallpaper)
{
    const QString desktopKey = QStringLiteral("Control Panel\\desktop");
    setRegistryValue(desktopKey, QStringLiteral("Wallpaper"), QStringLiteral("(None)"));
    startWith(pictureLines(2, QStringLiteral("CN")), settings(true, QStringLiteral("999"), false));
    EXPECT_TRUE(controls().Timer1->isActive());
    EXPECT_EQ(controls().Timer1->interval(), 60000);
    EXPECT_EQ(countdown(), QStringLiteral("壁紙変更後１分で終了"));
    // Ticks before the change only count.
    scheduler().Timer1_Timer();
    EXPECT_EQ(state().TickCount, 1);
    EXPECT_TRUE(form().trayIcon().isShown());

    scheduler().changeNow();
    EXPECT_TRUE(state().QuitPending);
    EXPECT_EQ(state().TickCount, 0);
    EXPECT_EQ(countdown(), QStringLiteral("あと１分で終了"));
    EXPECT_EQ(desktopColour(), colour(1));
    EXPECT_TRUE(waitFor([] { return viewerCount() == 0; }));
    const QString wallpaper = registryValue(desktopKey, QStringLiteral("Wallpaper"));
    const QString tile = registryValue(desktopKey, QStringLiteral("TileWallpaper"));
    const QString x = registryValue(desktopKey, QStringLiteral("WallpaperOriginX"));
    const QString y = registryValue(desktopKey, QStringLiteral("WallpaperOriginY"));
    EXPECT_EQ(wallpaper, form().wallpaper().savedBitmapPath());
    EXPECT_EQ(tile, QStringLiteral("0"));
    const QByteArray desktop = readFile(desktopPicturePath());

    // The next tick, a minute later, quits.
    scheduler().Timer1_Timer();
    EXPECT_EQ(state().TickCount, 1);
    EXPECT_FALSE(form().trayIcon().isShown());
    EXPECT_FALSE(controls().Timer1->isActive());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kaleidon.ini"))));
    EXPECT_TRUE(readFile(path(QStringLiteral("Kaleidon.ini"))).contains("FILEVISIBLE="));
    EXPECT_EQ(registryValue(desktopKey, QStringLiteral("Wallpaper")), wallpaper);
    EXPECT_EQ(registryValue(desktopKey, QStringLiteral("TileWallpaper")), tile);
    EXPECT_EQ(registryValue(desktopKey, QStringLiteral("WallpaperOriginX")), x);
    EXPECT_EQ(registryValue(desktopKey, QStringLiteral("WallpaperOriginY")), y);
    EXPECT_EQ(readFile(desktopPicturePath()), desktop);
}

TEST_F(SchedulerTest, IntervalAtOrBelowZeroChangesOnEveryTick)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    struct Case
    {
        const char *text;
        int16_t interval;
    };
    const Case cases[] = {{"0", 0}, {"-4", -4}, {"", 0}, {"abc", 0}, {"-99999", -32768}};
    int shown = state().SelFirst;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        state().QuitPending = true;
        controls().Text3->setText(QStringLiteral("x"));
        controls().Text3->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(state().IntervalCount, c.interval);
        EXPECT_EQ(state().TickCount, 0);
        EXPECT_FALSE(state().QuitPending);
        for (int tick = 0; tick < 2; ++tick) {
            scheduler().Timer1_Timer();
            shown = (shown + 1) % 3;
            EXPECT_EQ(state().LastShownIndex, shown);
            EXPECT_EQ(state().TickCount, 0);
        }
    }
}

TEST_F(SchedulerTest, IntervalBeyondSixteenBitsIsClamped)
{
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), true));
    controls().Text3->setText(QStringLiteral("99999"));
    EXPECT_EQ(state().IntervalCount, 32767);
    controls().Text3->setText(QStringLiteral("1e9"));
    EXPECT_EQ(state().IntervalCount, 32767);
    controls().Text3->setText(QStringLiteral("-70000"));
    EXPECT_EQ(state().IntervalCount, -32768);
    // The largest interval still changes at its last unit.
    controls().Text3->setText(QStringLiteral("32767"));
    state().TickCount = 32766;
    scheduler().Timer1_Timer();
    EXPECT_EQ(state().TickCount, 0);
    EXPECT_EQ(state().LastShownIndex, 1);
}

TEST_F(SchedulerTest, TypedIntervalTicksItsMenuEntryInBothMenus)
{
    struct Case
    {
        const char *text;
        bool seconds;
        int index;
        const char *caption;
    };
    const Case cases[] = {
            {"7", false, 4, "５分"},     {"45", false, 6, "３０分"}, {"120", false, 7, "６０分"},
            {"998", false, 7, "６０分"}, {"999", false, 8, nullptr}, {"3", true, 0, "１秒"},
            {"20", true, 2, "15秒"},
    };
    startWith({}, settings(false, QStringLiteral("5"), false));
    const core::Form1Controls &c = controls();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        chooseUnit(row.seconds);
        c.Text3->setText(QString::fromUtf8(row.text));
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(c.mnuTimerSetting[static_cast<size_t>(i)]->isChecked(), i == row.index) << i;
            EXPECT_EQ(c.mnuTrayTimerSetting[static_cast<size_t>(i)]->isChecked(), i == row.index)
                    << i;
        }
        if (row.caption) {
            EXPECT_EQ(c.mnuTimerSetting[static_cast<size_t>(row.index)]->text(),
                      QString::fromUtf8(row.caption));
        }
    }
}

TEST_F(SchedulerTest, CountdownLine)
{
    startWith(pictureLines(2), settings(true, QStringLiteral("15"), false));
    ASSERT_TRUE(controls().Timer1->isActive());
    for (int tick = 0; tick < 12; ++tick)
        scheduler().Timer1_Timer();
    EXPECT_EQ(state().TickCount, 12);
    EXPECT_EQ(countdown(), QStringLiteral("あと3分で次の壁紙"));

    chooseUnit(true);
    scheduler().ArmTimer();
    scheduler().UpdateCountdown();
    EXPECT_EQ(countdown(), QStringLiteral("あと3秒で次の壁紙"));

    controls().mnuTrayOption2[0]->trigger();
    EXPECT_FALSE(controls().Timer1->isActive());
    EXPECT_EQ(countdown(), QStringLiteral("手動で切り替えモード"));
}

TEST_F(SchedulerTest, EmptyListTickDoesNothing)
{
    startWith({}, settings(true, QStringLiteral("1"), true));
    state().TickCount = 0;
    const QString before = countdown();
    scheduler().Timer1_Timer();
    EXPECT_EQ(state().TickCount, 0);
    scheduler().changeNow();
    EXPECT_EQ(countdown(), before);
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_EQ(viewerCount(), 0);
}

TEST_F(SchedulerTest, TimerRunsOnlyInTimedModeWhileHiddenOrBeforeTheFirstOpening)
{
    startWith(pictureLines(1), settings(true, QStringLiteral("5"), true));
    QTimer *timer = controls().Timer1;
    struct Case
    {
        bool timed;
        int16_t showingWindow;
        bool visible;
        bool running;
    };
    const Case cases[] = {
            {true, 0, false, true},  {true, 0, true, true},    {true, 1, false, true},
            {true, 1, true, false},  {false, 0, false, false}, {false, 1, false, false},
            {false, 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "timed " << c.timed << " ShowingWindow "
                                        << c.showingWindow << " visible " << c.visible);
        controls().Option2[c.timed ? 1 : 0]->setChecked(true);
        state().ShowingWindow = c.showingWindow;
        form().setVisible(c.visible);
        timer->stop();
        timer->setInterval(1);
        scheduler().ArmTimer();
        EXPECT_EQ(timer->isActive(), c.running);
        // The interval follows the unit whenever the timer may run.
        const bool mayRun = c.showingWindow == 0 || !c.visible;
        EXPECT_EQ(timer->interval(), mayRun ? 1000 : 1);
    }
    form().hide();
    state().ShowingWindow = 1;
    controls().Option2[1]->setChecked(true);
    chooseUnit(false);
    scheduler().ArmTimer();
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(SchedulerTest, ModeEntriesAreMirrored)
{
    startWith(pictureLines(1), settings(true, QStringLiteral("5"), true));
    const core::Form1Controls &c = controls();
    const auto expectMode = [&](int on) {
        for (size_t i = 0; i < 2; ++i) {
            const bool ticked = static_cast<int>(i) == on;
            EXPECT_EQ(c.Option2[i]->isChecked(), ticked) << i;
            EXPECT_EQ(c.mnuOption2[i]->isChecked(), ticked) << i;
            EXPECT_EQ(c.mnuTrayOption2[i]->isChecked(), ticked) << i;
        }
    };
    expectMode(1);
    ASSERT_TRUE(c.Timer1->isActive());

    c.Option2[0]->click();
    expectMode(0);
    // The control and the menu bar leave the timer alone.
    EXPECT_TRUE(c.Timer1->isActive());
    c.mnuOption2[1]->trigger();
    expectMode(1);
    c.mnuOption2[0]->trigger();
    expectMode(0);
    c.mnuOption2[0]->trigger();
    expectMode(0);
    EXPECT_TRUE(c.Timer1->isActive());

    // The tray entries re-arm the timer and rewrite the countdown.
    c.mnuTrayOption2[1]->trigger();
    expectMode(1);
    EXPECT_TRUE(c.Timer1->isActive());
    EXPECT_EQ(countdown(), QStringLiteral("あと5秒で次の壁紙"));
    c.mnuTrayOption2[0]->trigger();
    expectMode(0);
    EXPECT_FALSE(c.Timer1->isActive());
    EXPECT_EQ(countdown(), QStringLiteral("手動で切り替えモード"));
    c.Option2[1]->click();
    expectMode(1);
}

TEST_F(SchedulerTest, IntervalEntriesSetTheIntervalInBothMenus)
{
    startWith(pictureLines(1), settings(false, QStringLiteral("7"), false));
    const core::Form1Controls &c = controls();
    const char *counts[] = {"1", "5", "15", "1", "5", "15", "30", "60", "999"};
    for (int tray = 0; tray < 2; ++tray) {
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(testing::Message() << (tray ? "tray " : "option ") << i);
            const auto index = static_cast<size_t>(i);
            c.mnuOption2[0]->trigger();
            state().QuitPending = true;
            state().TickCount = 3;
            c.Timer1->stop();
            (tray ? c.mnuTrayTimerSetting : c.mnuTimerSetting)[index]->trigger();
            const bool seconds = i < 3;
            EXPECT_EQ(c.Text3->text(), QString::fromLatin1(counts[i]));
            EXPECT_EQ(state().IntervalCount, QString::fromLatin1(counts[i]).toShort());
            EXPECT_EQ(c.Combo1->currentIndex(), seconds ? 1 : 0);
            EXPECT_EQ(state().TickCount, 0);
            EXPECT_FALSE(state().QuitPending);
            for (size_t k = 0; k < 9; ++k) {
                EXPECT_EQ(c.mnuTimerSetting[k]->isChecked(), k == index) << k;
                EXPECT_EQ(c.mnuTrayTimerSetting[k]->isChecked(), k == index) << k;
            }
            EXPECT_TRUE(c.Option2[1]->isChecked());
            EXPECT_TRUE(c.mnuOption2[1]->isChecked());
            EXPECT_TRUE(c.mnuTrayOption2[1]->isChecked());
            EXPECT_FALSE(c.mnuTrayOption2[0]->isChecked());
            // Only the tray entry re-arms the timer at once, with the new unit.
            EXPECT_EQ(c.Timer1->isActive(), tray == 1);
            if (tray) {
                EXPECT_EQ(c.Timer1->interval(), seconds ? 1000 : 60000);
            }
        }
    }
}

TEST_F(SchedulerTest, RandomAndStartUpChoicesAreMirrored)
{
    startWith(pictureLines(1), settings(false, QStringLiteral("5"), true));
    const core::Form1Controls &c = controls();
    struct Option
    {
        QCheckBox *box;
        QAction *menu;
        QAction *tray;
    };
    const Option options[]
            = {{c.Check1, c.mnuCheck1, c.mnuTrayCheck1}, {c.Check2, c.mnuCheck2, c.mnuTrayCheck2}};
    for (const Option &o : options) {
        SCOPED_TRACE(o.box->objectName().toStdString());
        const auto expectTicked = [&](bool on) {
            EXPECT_EQ(o.box->isChecked(), on);
            EXPECT_EQ(o.menu->isChecked(), on);
            EXPECT_EQ(o.tray->isChecked(), on);
        };
        expectTicked(false);
        o.box->click();
        expectTicked(true);
        o.menu->trigger();
        expectTicked(false);
        o.tray->trigger();
        expectTicked(true);
        o.menu->trigger();
        expectTicked(false);
        o.tray->trigger();
        o.tray->trigger();
        expectTicked(false);
    }
    EXPECT_TRUE(c.mnuNotRotate->isChecked());
    c.mnuNotRotate->trigger();
    EXPECT_FALSE(c.mnuNotRotate->isChecked());
    c.mnuNotRotate->trigger();
    EXPECT_TRUE(c.mnuNotRotate->isChecked());
}

} // namespace
