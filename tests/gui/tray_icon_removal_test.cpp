// The tray icon removed from within its own mouse message, as the tray menu's quit
// entry does: it is gone for the program at once and deleted once the event is over,
// never from under the handler that is still running.
#include "platform/tray_fallback_window.h"
#include "platform/tray_icon.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {

using testing_support::waitFor;

QPointer<QWidget> fallbackWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<platform::TrayFallbackWindow *>(w))
            return w;
    return nullptr;
}

class TrayIconRemovalTest : public testing_support::KaleidonTest
{
};

TEST_F(TrayIconRemovalTest, RemovedFromItsOwnMouseMessage)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "a system tray answers: no stand-in window";
    platform::TrayIcon tray;
    QList<int> messages;
    QPointer<QWidget> window;
    tray.setCallback([&](int message) {
        messages << message;
        tray.remove();
        EXPECT_FALSE(tray.isShown());
        ASSERT_FALSE(window.isNull()) << "deleted under its own handler";
        EXPECT_FALSE(window->isVisible());
    });
    ASSERT_TRUE(tray.add(QIcon(), QStringLiteral("tip")));
    window = fallbackWindow();
    ASSERT_FALSE(window.isNull());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), window->mapToGlobal(QPointF(4, 4)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    // A right press is reported once the double-click interval is over, from the
    // window's own timer.
    ASSERT_TRUE(waitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QList<int>{platform::WM_RBUTTONDOWN});
    EXPECT_FALSE(tray.isShown());
    EXPECT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }));
}

TEST_F(TrayIconRemovalTest, RemovedFromOutsideGoesAtOnce)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "a system tray answers: no stand-in window";
    platform::TrayIcon tray;
    ASSERT_TRUE(tray.add(QIcon(), QStringLiteral("tip")));
    const QPointer<QWidget> window = fallbackWindow();
    ASSERT_FALSE(window.isNull());
    tray.remove();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(tray.isShown());
}

} // namespace
