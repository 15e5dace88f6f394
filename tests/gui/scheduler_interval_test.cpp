// The change timer: the interval and its unit, the countdown line, when the timer runs,
// and the options mirrored between the window and both menus.
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "platform/tray_icon.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

using testing_support::kDesktopKey;
using testing_support::waitFor;

class SchedulerIntervalTest : public testing_support::SchedulerFixture
{
};

TEST_F(SchedulerIntervalTest, NineHundredNinetyNineInSecondsNeverQuits)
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

TEST_F(SchedulerIntervalTest, NineHundredNinetyNineMinutesChangesOnceThenQuitsLeavingTheWallpaper)
{
    setRegistryValue(kDesktopKey, QStringLiteral("Wallpaper"), QStringLiteral("(None)"));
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
    const QString wallpaper = registryValue(kDesktopKey, QStringLiteral("Wallpaper"));
    const QString tile = registryValue(kDesktopKey, QStringLiteral("TileWallpaper"));
    const QString x = registryValue(kDesktopKey, QStringLiteral("WallpaperOriginX"));
    const QString y = registryValue(kDesktopKey, QStringLiteral("WallpaperOriginY"));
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
    EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("Wallpaper")), wallpaper);
    EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("TileWallpaper")), tile);
    EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("WallpaperOriginX")), x);
    EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("WallpaperOriginY")), y);
    EXPECT_EQ(readFile(desktopPicturePath()), desktop);
}

TEST_F(SchedulerIntervalTest, IntervalAtOrBelowZeroChangesOnEveryTick)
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

TEST_F(SchedulerIntervalTest, IntervalBeyondSixteenBitsIsClamped)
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

TEST_F(SchedulerIntervalTest, TypedIntervalTicksItsMenuEntryInBothMenus)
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
    const window::Form1Controls &c = controls();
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

TEST_F(SchedulerIntervalTest, CountdownLine)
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

TEST_F(SchedulerIntervalTest, EmptyListTickDoesNothing)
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

TEST_F(SchedulerIntervalTest, TimerRunsOnlyInTimedModeWhileHiddenOrBeforeTheFirstOpening)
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

TEST_F(SchedulerIntervalTest, ModeEntriesAreMirrored)
{
    startWith(pictureLines(1), settings(true, QStringLiteral("5"), true));
    const window::Form1Controls &c = controls();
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

TEST_F(SchedulerIntervalTest, IntervalEntriesSetTheIntervalInBothMenus)
{
    startWith(pictureLines(1), settings(false, QStringLiteral("7"), false));
    const window::Form1Controls &c = controls();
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

TEST_F(SchedulerIntervalTest, ChoosingTheIntervalAlreadySetStartsTheCountOver)
{
    startWith(pictureLines(2), settings(true, QStringLiteral("5"), false));
    const window::Form1Controls &c = controls();
    for (QAction *entry : {c.mnuTrayTimerSetting[4], c.mnuTimerSetting[4]}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        state().TickCount = 3;
        state().QuitPending = true;
        entry->trigger();
        EXPECT_EQ(c.Text3->text(), QStringLiteral("5"));
        EXPECT_EQ(state().TickCount, 0);
        EXPECT_FALSE(state().QuitPending);
        EXPECT_EQ(countdown(), QStringLiteral("あと5分で次の壁紙"));
    }
}

TEST_F(SchedulerIntervalTest, RandomAndStartUpChoicesAreMirrored)
{
    startWith(pictureLines(1), settings(false, QStringLiteral("5"), true));
    const window::Form1Controls &c = controls();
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
