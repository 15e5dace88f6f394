// A change that fails while the window is hidden is told by a desktop notification, once
// per picture and cause, naming the picture and the reason; with a notification server of
// the test's own on a private session bus.
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "list/wallpaper_list_model.h"
#include "shell/tray_handler.h"
#include "support/desktop_sessions.h"
#include "support/notification_server.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QFile>
#include <QLabel>

namespace {

using testing_support::NotificationServer;
using testing_support::SchedulerFixture;
using testing_support::waitFor;

const QString kSummary = QStringLiteral("壁紙を変更できませんでした");
const QString kMissing = QStringLiteral("ファイルが見つかりません。");

class ChangeNotificationTest : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        // Before the window: the program's session bus is the first it connects to.
        ASSERT_TRUE(bus_.start());
    }

    void startServer(const QStringList &capabilities = {QStringLiteral("body")})
    {
        server_ = std::make_unique<NotificationServer>(capabilities);
        ASSERT_TRUE(server_->start(bus_.address()));
    }

    // Manual mode with the list's lines, the first entry current; the window stays hidden.
    void startWithLines(const QStringList &lines)
    {
        startWith(lines, settings(false, QStringLiteral("5"), true));
        ASSERT_EQ(controls().listModel->rowCount(), lines.size());
    }

    QString picture(int i) const { return path(QStringLiteral("p%1.png").arg(i)); }

    // The notices' bodies once count have come.
    QStringList bodies(int count)
    {
        EXPECT_TRUE(waitFor([&] { return server_->notices().size() >= count; }));
        QStringList texts;
        for (const NotificationServer::Notice &n : server_->notices()) {
            EXPECT_EQ(n.summary, kSummary);
            texts << n.body;
        }
        return texts;
    }

    testing_support::PrivateSessionBus bus_;
    std::unique_ptr<NotificationServer> server_;
};

TEST_F(ChangeNotificationTest, HiddenFailuresAreToldOncePerPictureAndCause)
{
    startServer();
    startWithLines(pictureLines(4));
    ASSERT_TRUE(QFile::remove(picture(1)));
    writeFile(QStringLiteral("p2.png"), "not a picture at all");
    ASSERT_FALSE(form().isVisible());

    // 1 gone, 2 damaged, 3 and 0 shown, then 1 and 2 again: told the first time only.
    for (int i = 0; i < 6; ++i)
        scheduler().changeNow();
    EXPECT_EQ(state().SelFirst, 2);
    // A desktop that refuses the picture is another cause.
    setRegistryValue(testing_support::kPlatformKey, QStringLiteral("DesktopBackend"),
                     QStringLiteral("command"));
    setRegistryValue(testing_support::kPlatformKey, QStringLiteral("DesktopCommand"),
                     QStringLiteral("false %1"));
    scheduler().changeNow();
    ASSERT_FALSE(form().wallpaper().desktopTookLastChange());

    // Notices keep their order: none came for the pictures shown, none twice.
    EXPECT_EQ(
            bodies(3),
            QStringList(
                    {picture(1) + u'\n' + kMissing,
                     picture(2) + QStringLiteral("\n画像ビューア qp がこの絵を開けませんでした。"),
                     picture(3)
                             + QStringLiteral(
                                     "\nデスクトップが壁紙を受け付けませんでした。"
                                     "（DesktopCommand に壁紙を設定できませんでした。）")}));
    const NotificationServer::Notice &first = server_->notices().at(0);
    EXPECT_EQ(first.appName, QStringLiteral("Kaleidon"));
    EXPECT_EQ(first.icon, QStringLiteral("kaleidon"));
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("io.github.kaleidon.Kaleidon"));
    EXPECT_EQ(first.timeout, -1);
}

TEST_F(ChangeNotificationTest, OnlyAStatusLineInSightSaysItInstead)
{
    startServer();
    startWithLines(pictureLines(4));
    for (int i : {1, 2, 3})
        ASSERT_TRUE(QFile::remove(picture(i)));
    form().trayHandler().mnuSizeNormal_Click();
    ASSERT_TRUE(waitFor([this] { return form().isVisible(); }));
    scheduler().changeNow();
    EXPECT_EQ(controls().Label2->text(), picture(1) + QStringLiteral(" を開けませんでした。"));

    // Shrunk to its menu bar, the window shows no status line.
    controls().mnuResizeButton->trigger();
    ASSERT_TRUE(waitFor([this] { return controls().Label2->visibleRegion().isEmpty(); }));
    controls().mnuNextWallpaperButton->trigger();
    form().setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(waitFor([this] { return !form().isVisible(); }));
    scheduler().changeNow();
    EXPECT_EQ(bodies(2),
              QStringList({picture(2) + u'\n' + kMissing, picture(3) + u'\n' + kMissing}));
}

TEST_F(ChangeNotificationTest, MarkupServersGetThePathEscaped)
{
    startServer({QStringLiteral("body"), QStringLiteral("body-markup")});
    const QString name = writeColourPicture(QStringLiteral("a&b<c>.png"), 8, 8, Qt::red);
    startWithLines(pictureLines(1) << QStringLiteral("TN ") + name);
    ASSERT_TRUE(QFile::remove(name));
    scheduler().changeNow();
    EXPECT_EQ(bodies(1), QStringList({name.toHtmlEscaped() + u'\n' + kMissing}));
}

TEST_F(ChangeNotificationTest, WithoutAServerNothingWaits)
{
    // The bus answers, no notification server does.
    startWithLines(pictureLines(3));
    ASSERT_TRUE(QFile::remove(picture(1)));
    scheduler().changeNow();
    EXPECT_EQ(scheduler().lastChangeFailure(), picture(1));
    testing_support::runEventsFor(300);
    // The program goes on as before.
    scheduler().changeNow();
    EXPECT_EQ(scheduler().lastChangeFailure(), QString());
    EXPECT_EQ(desktopColour(), colour(2));
}

} // namespace
