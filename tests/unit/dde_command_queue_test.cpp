// EXECUTEs that come while one runs: they wait their turn, each is answered when its own
// commands have run, an urgent one goes first, and no more than the limit wait.
#include "platform/dde_server.h"
#include "support/dde_wire.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::DdeOutcome;
using platform::DdeServer;
using testing_support::Peer;
using testing_support::runEventsFor;
using testing_support::waitFor;

class DdeCommandQueueTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        // Idle connections go soon: one that waits for its answer must not.
        server_ = std::make_unique<DdeServer>(QStringLiteral("QP"), QStringLiteral("System"),
                                              200ms);
        server_->setBusyInterval(50ms);
        server_->setUrgentCommands(QStringLiteral("[Quit]"));
        server_->setExecuteHandler([this](const QString &commands) {
            executed_.append(commands);
            // The first command runs the event loop while the test sends the others.
            if (commands == QLatin1String("[first]") && whileFirstRuns_)
                whileFirstRuns_();
            return commands == QLatin1String("[fail]") ? DdeOutcome::failure(QStringLiteral("bad"))
                                                       : DdeOutcome::success();
        });
        ASSERT_TRUE(server_->listen());
    }
    void TearDown() override
    {
        server_.reset();
        KaleidonTest::TearDown();
    }

    // A peer that has opened a conversation and sent one EXECUTE.
    std::unique_ptr<Peer> sendExecute(const QString &commands)
    {
        auto peer = std::make_unique<Peer>(server_->socketPath());
        peer->send(QStringLiteral("INITIATE QP|System"));
        peer->send(QStringLiteral("EXECUTE ") + commands);
        return peer;
    }

    // The answer after the ACK of the INITIATE and any signs of life; counts the signs.
    static std::optional<QString> answerOf(Peer &peer, int *busySigns = nullptr)
    {
        if (peer.receive() != std::optional<QString>(QStringLiteral("ACK")))
            return std::nullopt;
        for (;;) {
            const std::optional<QString> message = peer.receive();
            if (message != std::optional<QString>(QStringLiteral("DATA Busy\n")))
                return message;
            if (busySigns)
                ++*busySigns;
        }
    }

    std::unique_ptr<DdeServer> server_;
    QStringList executed_;
    std::function<void()> whileFirstRuns_;
};

TEST_F(DdeCommandQueueTest, CommandsThatComeWhileOneRunsWaitTheirTurnAndQuitGoesFirst)
{
    std::vector<std::unique_ptr<Peer>> peers;
    whileFirstRuns_ = [&] {
        for (const QString &commands : {QStringLiteral("[a]"), QStringLiteral("[gone]"),
                                        QStringLiteral("[fail]"), QStringLiteral("[Quit]")}) {
            const int before = server_->waitingCommands();
            peers.push_back(sendExecute(commands));
            ASSERT_TRUE(waitFor([&] { return server_->waitingCommands() == before + 1; }));
        }
        // A client that gives up while it waits takes its command with it.
        peers[1].reset();
        // Longer than the idle timeout: waiting clients are not idle.
        runEventsFor(600);
    };
    const std::unique_ptr<Peer> first = sendExecute(QStringLiteral("[first]"));
    int busySigns = 0;
    EXPECT_EQ(answerOf(*first), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_EQ(answerOf(*peers[0], &busySigns), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_GT(busySigns, 0) << "a waiting client hears that the server is busy";
    EXPECT_EQ(answerOf(*peers[2]), std::optional<QString>(QStringLiteral("NACK bad")));
    EXPECT_EQ(answerOf(*peers[3]), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_EQ(executed_,
              QStringList({QStringLiteral("[first]"), QStringLiteral("[Quit]"),
                           QStringLiteral("[a]"), QStringLiteral("[fail]")}));
    EXPECT_EQ(server_->waitingCommands(), 0);

    // The conversations go on, one command after another.
    peers[0]->send(QStringLiteral("EXECUTE [again]"));
    EXPECT_EQ(peers[0]->receive(), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_EQ(executed_.last(), QStringLiteral("[again]"));
}

TEST_F(DdeCommandQueueTest, OneMoreThanMayWaitIsToldTheServerIsBusy)
{
    std::vector<std::unique_ptr<Peer>> peers;
    std::optional<QString> refused;
    whileFirstRuns_ = [&] {
        for (int i = 0; i < DdeServer::kMaxWaitingCommands; ++i) {
            peers.push_back(sendExecute(QStringLiteral("[%1]").arg(i)));
            ASSERT_TRUE(waitFor([&] { return server_->waitingCommands() == i + 1; }));
        }
        const std::unique_ptr<Peer> extra = sendExecute(QStringLiteral("[extra]"));
        refused = answerOf(*extra);
    };
    const std::unique_ptr<Peer> first = sendExecute(QStringLiteral("[first]"));
    EXPECT_EQ(answerOf(*first), std::optional<QString>(QStringLiteral("ACK")));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->startsWith(QLatin1String("NACK busy"))) << refused->toStdString();
    for (const auto &peer : peers)
        EXPECT_EQ(answerOf(*peer), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_EQ(executed_.size(), DdeServer::kMaxWaitingCommands + 1);
    EXPECT_FALSE(executed_.contains(QStringLiteral("[extra]")));
}

} // namespace
