// The real program on a real X server, with a session bus and a notification server of
// the test's own: `kaleidon --next` on a picture that is gone fails, and the desktop tells
// the user which picture and why.
#include "support/desktop_sessions.h"
#include "support/notification_server.h"
#include "support/wait_for.h"

#include <QFile>
#include <QProcess>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

namespace {

using testing_support::Finished;
using testing_support::NotificationServer;
using testing_support::runToEnd;
using testing_support::waitFor;

class ChangeNotificationTest : public testing_support::RootWallpaperTest
{
};

TEST_F(ChangeNotificationTest, AFailedChangeIsToldByTheDesktop)
{
    testing_support::PrivateSessionBus bus;
    ASSERT_TRUE(bus.start());
    NotificationServer server;
    ASSERT_TRUE(server.start(bus.address()));
    writeFolder(workDir(), {0xffc01010, 0xff1010c0});
    // The program finds the bus the test set.
    ASSERT_NO_FATAL_FAILURE(startProgram(workDir()));
    ASSERT_TRUE(testing_support::waitUntilServing(kaleidon_));

    const QString program = testing_support::binDir() + QStringLiteral("/kaleidon");
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("p1.png"))));
    const Finished failed = runToEnd(program, {QStringLiteral("--next")}, workDir());
    EXPECT_EQ(failed.exitCode, 1);
    ASSERT_TRUE(waitFor([&] { return server.notices().size() == 1; }));
    const NotificationServer::Notice &notice = server.notices().front();
    EXPECT_EQ(notice.appName, QStringLiteral("Kaleidon"));
    EXPECT_EQ(notice.summary, QStringLiteral("壁紙を変更できませんでした"));
    EXPECT_EQ(notice.body,
              path(QStringLiteral("p1.png")) + QStringLiteral("\nファイルが見つかりません。"));

    // The next picture is shown, and nothing is told of it; then p1 again, told already.
    EXPECT_EQ(runToEnd(program, {QStringLiteral("--next")}, workDir()).exitCode, 0);
    EXPECT_EQ(runToEnd(program, {QStringLiteral("--next")}, workDir()).exitCode, 1);
    // p0's own failure comes after anything the two changes before could have sent.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("p0.png"))));
    EXPECT_EQ(runToEnd(program, {QStringLiteral("--next")}, workDir()).exitCode, 1);
    ASSERT_TRUE(waitFor([&] { return server.notices().size() >= 2; }));
    EXPECT_EQ(server.notices().size(), 2);
    EXPECT_EQ(server.notices().back().body,
              path(QStringLiteral("p0.png")) + QStringLiteral("\nファイルが見つかりません。"));
}

} // namespace
