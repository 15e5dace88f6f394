// A started viewer says when it answers, so its starter connects without polling.
#include "platform/dde_client.h"
#include "platform/dde_folder.h"
#include "platform/program_start.h"
#include "platform/ready_signal.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <QFile>
#include <QTemporaryFile>
#include <csignal>

namespace {

using namespace testing_support;
using Wait = platform::ReadySignal::Wait;

class ViewerReadyTest : public KaleidonTest
{
};

TEST_F(ViewerReadyTest, AViewerAnswersTheFirstConnectionOnceItSaysItIsReady)
{
    platform::ReadySignal ready;
    ASSERT_TRUE(ready.isValid());
    qint64 pid = 0;
    ASSERT_TRUE(platform::startProgram(QStringLiteral("qp"), {QStringLiteral("/DDE")},
                                       platform::SW_SHOWMINNOACTIVE, &pid, &ready));
    EXPECT_EQ(ready.writingEnd(), -1);
    ASSERT_EQ(ready.wait(QDeadlineTimer(std::chrono::minutes(1))), Wait::Ready);

    // One try, no retry: the word means the viewer answers now.
    platform::DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    client.setLinkItem(QStringLiteral("WindowRect"));
    EXPECT_EQ(client.setLinkServer(
                      platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), pid)),
              0)
            << client.errorReason().toStdString();
    EXPECT_EQ(client.linkExecute(QStringLiteral("[IconQP(ON)]")), 0);
    EXPECT_EQ(client.linkExecute(QStringLiteral("[ExitQP()]")), 0);
    EXPECT_TRUE(waitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }));
}

TEST_F(ViewerReadyTest, AProgramThatEndsWithoutSayingIsSeenAtOnce)
{
    // Waiting for a whole minute would fail the test: the end of the program ends the wait.
    platform::ReadySignal ready;
    ASSERT_TRUE(platform::startProgram(QStringLiteral("true"), {}, platform::SW_SHOWNORMAL, nullptr,
                                       &ready));
    EXPECT_EQ(ready.wait(QDeadlineTimer(std::chrono::minutes(1))), Wait::Silent);
}

TEST_F(ViewerReadyTest, AStaleVariableNamingNoPipeWritesNothing)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    qputenv(platform::kReadyVariable, QByteArray::number(file.handle()));
    platform::sayReady();
    EXPECT_FALSE(qEnvironmentVariableIsSet(platform::kReadyVariable));
    EXPECT_EQ(QFile(file.fileName()).size(), 0);
}

// A started program gets its arguments as they are (no shell reads them) and its window
// style; once it ends it is reaped, so no zombie of it stays (a zombie still answers
// kill(pid, 0)).
TEST_F(ViewerReadyTest, AStartedProgramGetsItsArgumentsAndIsReapedWhenItEnds)
{
    const QString out = path(QStringLiteral("out.txt"));
    qint64 pid = 0;
    ASSERT_TRUE(platform::startProgram(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("printf '%s|' \"$KALEIDON_SHOW_WINDOW\" \"$@\" >\"$0\"; cat >>\"$0\""),
             out, QStringLiteral("a b"), QStringLiteral("\"$HOME;\""), QStringLiteral("名前")},
            platform::SW_SHOWMINNOACTIVE, &pid));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("6|a b|\"$HOME;\"|名前|"));
}

} // namespace
