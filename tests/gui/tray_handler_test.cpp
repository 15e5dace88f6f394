// The tray icon's mouse messages, the tray menu and opening and hiding the window.
#include "changer/scheduler.h"
#include "list/wallpaper_list_model.h"
#include "platform/tray_fallback_window.h"
#include "platform/tray_icon.h"
#include "shell/busy_indicator.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using testing_support::SchedulerFixture;
using testing_support::waitFor;

class TrayHandlerTest : public SchedulerFixture
{
protected:
    void deliver(int message) { form().trayIcon().deliver(message); }

    // Closes the tray menu as soon as it pops up, noting what it showed then.
    void closeTrayMenuWhenShown()
    {
        auto *timer = new QTimer(&form());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            popups_ << menu->objectName();
            countdownShown_ = controls().mnuDisplay->text();
            timerRanWhileOpen_ = controls().Timer1->isActive();
            menu->close();
            timer->deleteLater();
        });
        timer->start();
    }

    static QWidget *fallbackIcon()
    {
        QWidget *icon = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<platform::TrayFallbackWindow *>(w))
                icon = w;
        return icon;
    }

    // The fallback window sends a real mouse event to itself.
    void press(QEvent::Type type, Qt::MouseButton button)
    {
        QWidget *icon = fallbackIcon();
        ASSERT_NE(icon, nullptr);
        const QPointF at(8, 8);
        QMouseEvent event(type, at, icon->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(icon, &event);
    }

    // The same, queued as the display's events are, for the event loop's next turn.
    void post(QEvent::Type type, Qt::MouseButton button)
    {
        QWidget *icon = fallbackIcon();
        ASSERT_NE(icon, nullptr);
        const QPointF at(8, 8);
        QApplication::postEvent(
                icon,
                new QMouseEvent(type, at, icon->mapToGlobal(at), button, button, Qt::NoModifier));
    }

    void openWindow() { controls().mnuSizeNormal->trigger(); }

    // A host that shows the menu itself opens it, the user picks "次の壁紙", and the
    // host closes it: the choice reaches the program as a queued trigger.
    void pickNextWallpaperInHostMenu()
    {
        QMenu *menu = controls().mnuTray;
        emit menu->aboutToShow();
        QMetaObject::invokeMethod(controls().mnuNextWallpaper, &QAction::trigger,
                                  Qt::QueuedConnection);
        emit menu->aboutToHide();
        QApplication::processEvents();
    }

    QStringList popups_;
    QString countdownShown_;
    bool timerRanWhileOpen_ = true;
};

TEST_F(TrayHandlerTest, LeftPressInManualModeChangesOnce)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    ASSERT_FALSE(controls().Timer1->isActive());
    deliver(platform::WM_LBUTTONDOWN);
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_EQ(desktopColour(), colour(1));
    EXPECT_FALSE(controls().Timer1->isActive());
    EXPECT_EQ(controls().mnuDisplay->text(), QStringLiteral("手動で切り替えモード"));
    // The other messages of the left button and moves do nothing.
    for (int message : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONUP, platform::WM_LBUTTONDBLCLK,
                        platform::WM_RBUTTONUP})
        deliver(message);
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(TrayHandlerTest, LeftPressInTimedModeRestartsTheCount)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("5"), false));
    form().scheduler().Timer1_Timer();
    ASSERT_EQ(state().TickCount, 1);
    deliver(platform::WM_LBUTTONDOWN);
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_EQ(state().TickCount, 0);
    EXPECT_TRUE(controls().Timer1->isActive());
    EXPECT_EQ(controls().mnuDisplay->text(), QStringLiteral("あと5分で次の壁紙"));
}

TEST_F(TrayHandlerTest, LeftPressOnAnEmptyListDoesNothing)
{
    startWith({}, settings(false, QStringLiteral("5"), true));
    deliver(platform::WM_LBUTTONDOWN);
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_EQ(viewerCount(), 0);
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
    EXPECT_FALSE(form().isVisible());
}

TEST_F(TrayHandlerTest, ClicksAreIgnoredWhileTheWindowIsOpenOrTheBarShows)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    closeTrayMenuWhenShown();

    form().busy().BeginBusy(QStringLiteral("x"), 10);
    for (int message :
         {platform::WM_LBUTTONDOWN, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONDBLCLK})
        deliver(message);
    form().busy().EndBusy();
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(state().ShowingWindow, 0);

    openWindow();
    ASSERT_TRUE(form().isVisible());
    for (int message :
         {platform::WM_LBUTTONDOWN, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONDBLCLK})
        deliver(message);
    QApplication::processEvents();
    EXPECT_TRUE(popups_.isEmpty());
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_FALSE(starred(1));
    EXPECT_EQ(state().LastShownIndex, 0);
}

TEST_F(TrayHandlerTest, HostShownMenuActsWhileTheWindowIsHidden)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("15"), false));
    form().trayIcon().setHostShowsMenu(true);
    state().TickCount = 12;
    emit controls().mnuTray->aboutToShow();
    EXPECT_EQ(state().ShowingWindow, 1);
    EXPECT_EQ(controls().mnuDisplay->text(), QStringLiteral("あと3分で次の壁紙"));
    EXPECT_FALSE(controls().Timer1->isActive());
    emit controls().mnuTray->aboutToHide();
    EXPECT_TRUE(waitFor([this] { return controls().Timer1->isActive(); }));

    pickNextWallpaperInHostMenu();
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_EQ(desktopColour(), colour(1));
    EXPECT_TRUE(controls().Timer1->isActive());
}

TEST_F(TrayHandlerTest, HostShownMenuDoesNothingWhileTheWindowIsOpenOrTheBarShows)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("15"), false));
    form().trayIcon().setHostShowsMenu(true);
    // An entry disabled before stays so.
    controls().mnuTrayCheck1->setEnabled(false);

    form().busy().BeginBusy(QStringLiteral("x"), 10);
    emit controls().mnuTray->aboutToShow();
    // Every entry, those of the submenus too, is disabled while the menu is open.
    for (QAction *entry :
         {controls().mnuNextWallpaper, controls().mnuEnd, controls().mnuSizeNormal,
          controls().mnuTrayTimerSetting[3], controls().mnuTrayLoadSetting->menuAction()})
        EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
    emit controls().mnuTray->aboutToHide();
    pickNextWallpaperInHostMenu();
    form().busy().EndBusy();
    EXPECT_EQ(state().ShowingWindow, 0);
    EXPECT_EQ(state().LastShownIndex, 0);
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));

    openWindow();
    ASSERT_TRUE(form().isVisible());
    pickNextWallpaperInHostMenu();
    EXPECT_EQ(state().LastShownIndex, 0);
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));

    // A host that never says the muted menu closed: the next opening decides afresh.
    emit controls().mnuTray->aboutToShow();
    controls().mnuEnd->trigger();
    EXPECT_TRUE(form().isVisible());
    form().setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(waitFor([this] { return !form().isVisible(); }));
    pickNextWallpaperInHostMenu();
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_TRUE(controls().mnuEnd->isEnabled());
    EXPECT_TRUE(controls().mnuTrayTimerSetting[3]->isEnabled());
    EXPECT_FALSE(controls().mnuTrayCheck1->isEnabled());
}

TEST_F(TrayHandlerTest, RightDoubleClickAndPropertiesOpenTheWindowAndStopTheTimer)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("5"), false));
    ASSERT_TRUE(controls().Timer1->isActive());
    state().CurrentShown = true;
    deliver(platform::WM_RBUTTONDBLCLK);
    EXPECT_TRUE(form().isVisible());
    EXPECT_FALSE(form().isMinimized());
    EXPECT_EQ(state().ShowingWindow, 1);
    EXPECT_FALSE(controls().Timer1->isActive());
    EXPECT_EQ(state().CurrentShown, true);
    EXPECT_EQ(controls().mnuDisplay->text(), QStringLiteral("手動で切り替えモード"));

    // "OK(&Q)" sends it back to the tray and re-arms the timer.
    controls().Command9->click();
    EXPECT_TRUE(waitFor([this] { return !form().isVisible(); }));
    EXPECT_TRUE(controls().Timer1->isActive());
    EXPECT_EQ(controls().mnuDisplay->text(), QStringLiteral("あと5分で次の壁紙"));

    // "プロパティ" opens it again; minimising hides it again.
    openWindow();
    EXPECT_TRUE(form().isVisible());
    EXPECT_FALSE(controls().Timer1->isActive());
    // The open window keeps the timer stopped whatever re-arms it.
    form().scheduler().ArmTimer();
    EXPECT_FALSE(controls().Timer1->isActive());
    form().setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(waitFor([this] { return !form().isVisible(); }));
    EXPECT_TRUE(controls().Timer1->isActive());
    // Hidden again, the tray answers.
    deliver(platform::WM_LBUTTONDOWN);
    EXPECT_EQ(state().LastShownIndex, 1);
}

TEST_F(TrayHandlerTest, RightPressPopsUpTheMenuWithAFreshCountdown)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("15"), false));
    ASSERT_TRUE(controls().Timer1->isActive());
    for (int tick = 0; tick < 2; ++tick)
        form().scheduler().Timer1_Timer();
    state().TickCount = 12;
    closeTrayMenuWhenShown();

    deliver(platform::WM_RBUTTONDOWN);
    ASSERT_EQ(popups_, QStringList{QStringLiteral("mnuTray")});
    EXPECT_EQ(countdownShown_, QStringLiteral("あと3分で次の壁紙"));
    EXPECT_FALSE(timerRanWhileOpen_);
    // Closed: the timer runs again, its unit from zero.
    EXPECT_TRUE(controls().Timer1->isActive());
    EXPECT_EQ(state().ShowingWindow, 1);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(state().LastShownIndex, 0);
}

TEST_F(TrayHandlerTest, TrayMenuEntryRunsAfterTheMenuCloses)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("15"), false));
    auto *timer = new QTimer(&form());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->deleteLater();
        menu->setActiveAction(controls().mnuTrayOption2[0]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    timer->start();
    deliver(platform::WM_RBUTTONDOWN);
    EXPECT_TRUE(controls().Option2[0]->isChecked());
    EXPECT_FALSE(controls().Timer1->isActive());
    EXPECT_EQ(controls().mnuDisplay->text(), QStringLiteral("手動で切り替えモード"));
}

TEST_F(TrayHandlerTest, FallbackWindowDeliversRealPresses)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    ASSERT_TRUE(form().trayIcon().usesFallbackWindow());
    ASSERT_TRUE(form().trayIcon().isShown());
    EXPECT_EQ(form().trayIcon().tip(), QStringLiteral("Kaleidon ver1.65"));

    press(QEvent::MouseButtonPress, Qt::LeftButton);
    press(QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_EQ(desktopColour(), colour(1));

    // The right press pops up the menu once the double-click interval is over.
    closeTrayMenuWhenShown();
    press(QEvent::MouseButtonPress, Qt::RightButton);
    press(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(waitFor([this] { return !popups_.isEmpty(); }));
    EXPECT_EQ(popups_, QStringList{QStringLiteral("mnuTray")});

    press(QEvent::MouseButtonDblClick, Qt::RightButton);
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(state().LastShownIndex, 1);
}

TEST_F(TrayHandlerTest, FallbackWindowRightDoubleClickOpensTheWindowWithoutTheMenu)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("5"), false));
    ASSERT_TRUE(form().trayIcon().usesFallbackWindow());
    // Any menu that pops up is noted and closed.
    QStringList menus;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menus << menu->objectName();
            menu->close();
        }
    });
    closer.start();

    // A fast right double-click: the rest of it waits in the queue while its first press
    // is handled.
    for (const QEvent::Type type : {QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        post(type, Qt::RightButton);
    press(QEvent::MouseButtonPress, Qt::RightButton);
    ASSERT_TRUE(waitFor([this] { return form().isVisible(); }));
    EXPECT_EQ(menus, QStringList());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(controls().Timer1->isActive());
}

TEST_F(TrayHandlerTest, RightPressWhileTheMenuIsOpenIsIgnored)
{
    startWith(pictureLines(3), settings(true, QStringLiteral("15"), false));
    int popups = 0;
    auto *timer = new QTimer(&form());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [this, &popups] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The first time, another press arrives before the menu is closed.
        if (++popups == 1) {
            QTimer::singleShot(0, &form(), [this] { deliver(platform::WM_RBUTTONDOWN); });
            return;
        }
        menu->close();
    });
    timer->start();
    deliver(platform::WM_RBUTTONDOWN);
    delete timer;
    EXPECT_FALSE(controls().mnuTray->isVisible());
    EXPECT_TRUE(controls().Timer1->isActive());
}

} // namespace
