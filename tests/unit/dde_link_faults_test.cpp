// The DDE stand-in under strain: clients that never read, answers too long for a frame,
// a server whose queue of connections is full, and a termination signal during a wait.
#include "platform/dde_client.h"
#include "platform/dde_folder.h"
#include "platform/dde_frame.h"
#include "platform/dde_server.h"
#include "platform/termination_signals.h"
#include "support/dde_wire.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <csignal>
#include <future>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::DdeClient;
using platform::DdeFrameReader;
using platform::DdeServer;
using platform::LinkMode;
using testing_support::addressOf;
using testing_support::frame;
using testing_support::Peer;
using testing_support::waitFor;

// A socket at QP.<our pid> that listens with the shortest queue and accepts nobody
// until told to; then it acknowledges every message on every connection.
class SlowServer
{
public:
    SlowServer()
        : path_(platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), ::getpid()))
    {
        const sockaddr_un address = addressOf(path_);
        ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        ::listen(fd_, 0);
    }
    ~SlowServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        for (int peer : peers_)
            ::close(peer);
        ::close(fd_);
        ::unlink(QFile::encodeName(path_).constData());
    }
    SlowServer(const SlowServer &) = delete;
    SlowServer &operator=(const SlowServer &) = delete;

    QString path() const { return path_; }
    void serveAfter(std::chrono::milliseconds delay)
    {
        thread_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            serve();
        });
    }

private:
    void serve()
    {
        std::vector<DdeFrameReader> readers;
        while (!stop_) {
            std::vector<pollfd> entries{{fd_, POLLIN, 0}};
            for (int peer : peers_)
                entries.push_back({peer, POLLIN, 0});
            if (::poll(entries.data(), entries.size(), 20) <= 0)
                continue;
            if (entries[0].revents != 0) {
                if (const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); peer >= 0) {
                    peers_.push_back(peer);
                    readers.emplace_back();
                }
            }
            for (size_t i = 1; i < entries.size(); ++i) {
                char buffer[4096];
                const ssize_t n = entries[i].revents != 0
                        ? ::recv(peers_[i - 1], buffer, sizeof buffer, MSG_DONTWAIT)
                        : -1;
                if (n <= 0)
                    continue;
                readers[i - 1].append(QByteArray(buffer, n));
                QString message;
                while (readers[i - 1].next(&message) == DdeFrameReader::Status::Message) {
                    const QByteArray ack = frame(QStringLiteral("ACK"));
                    ::send(peers_[i - 1], ack.constData(), ack.size(), MSG_NOSIGNAL);
                }
            }
        }
    }

    QString path_;
    int fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    std::vector<int> peers_; // touched by the thread only while it runs
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class DdeLinkFaultsTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        server_ = std::make_unique<DdeServer>(QStringLiteral("QP"), QStringLiteral("System"));
        server_->setItemProvider([this](const QString &item) -> std::optional<QString> {
            if (item == QLatin1String("Big"))
                return QString(bigValue_, QLatin1Char('x'));
            return std::nullopt;
        });
        ASSERT_TRUE(server_->listen());
    }
    void TearDown() override
    {
        server_.reset();
        KaleidonTest::TearDown();
    }

    std::unique_ptr<DdeServer> server_;
    qsizetype bigValue_ = 64 * 1024;
};

TEST_F(DdeLinkFaultsTest, ClientThatNeverReadsItsAnswersIsDroppedAndOthersGoOn)
{
    Peer greedy(server_->socketPath());
    ASSERT_TRUE(greedy.connected);
    greedy.send(QStringLiteral("INITIATE QP|System"));
    // Asks for 64 KiB answers without ever reading one: the server must not keep them all.
    int asked = 0;
    const bool dropped = waitFor(
            [&] {
                if (asked < 4000) {
                    greedy.send(QStringLiteral("REQUEST Big"));
                    ++asked;
                }
                return greedy.hungUp();
            },
            60000);
    EXPECT_TRUE(dropped) << "still connected after " << asked << " unread answers";

    Peer polite(server_->socketPath());
    ASSERT_TRUE(polite.connected);
    polite.send(QStringLiteral("INITIATE QP|System"));
    EXPECT_EQ(polite.receive(), std::optional<QString>(QStringLiteral("ACK")));
    polite.send(QStringLiteral("REQUEST Big"));
    const std::optional<QString> answer = polite.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->size(), bigValue_ + 9); // "DATA Big\n" and the value
}

TEST_F(DdeLinkFaultsTest, AnswerTooLongForAFrameIsRefusedWithAReason)
{
    bigValue_ = platform::kDdeMaxFrameBytes;
    Peer peer(server_->socketPath());
    ASSERT_TRUE(peer.connected);
    peer.send(QStringLiteral("INITIATE QP|System"));
    ASSERT_EQ(peer.receive(), std::optional<QString>(QStringLiteral("ACK")));
    peer.send(QStringLiteral("REQUEST Big"));
    const std::optional<QString> answer = peer.receive();
    ASSERT_TRUE(answer) << "no answer";
    EXPECT_TRUE(answer->startsWith(QLatin1String("NACK answer too long")))
            << answer->left(80).toStdString();
    // The conversation goes on.
    bigValue_ = 10;
    peer.send(QStringLiteral("REQUEST Big"));
    EXPECT_EQ(peer.receive(), std::optional<QString>(QStringLiteral("DATA Big\nxxxxxxxxxx")));
}

TEST_F(DdeLinkFaultsTest, ServerWithAFullQueueIsWaitedForNotTakenForGone)
{
    server_.reset();
    SlowServer slow;
    // Fill the queue: the next connect is turned away while the server is busy.
    std::vector<std::unique_ptr<Peer>> queued;
    while (queued.size() < 64) {
        auto peer = std::make_unique<Peer>(slow.path());
        if (!peer->connected)
            break;
        queued.push_back(std::move(peer));
    }
    ASSERT_LT(queued.size(), 64u) << "the queue never filled";
    ASSERT_FALSE(Peer(slow.path()).connected);

    slow.serveAfter(300ms);
    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), 0) << client.errorReason().toStdString();
    EXPECT_EQ(client.server(), slow.path());
    EXPECT_TRUE(QFile::exists(slow.path()));
}

TEST_F(DdeLinkFaultsTest, LongCommandOutlastsTheClientsTimeoutWhileTheServerSaysItIsBusy)
{
    server_->setBusyInterval(50ms);
    server_->setExecuteHandler([](const QString &) {
        // Work that takes several of the client's timeouts.
        std::this_thread::sleep_for(1500ms);
        return platform::DdeOutcome::success();
    });
    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    client.setLinkTimeout(400ms);
    auto call = std::async(std::launch::async, [&] {
        const int linked = client.setLinkMode(LinkMode::Automatic);
        return linked != 0 ? linked : client.linkExecute(QStringLiteral("[long]"));
    });
    ASSERT_TRUE(waitFor([&] { return call.wait_for(0ms) == std::future_status::ready; }));
    EXPECT_EQ(call.get(), 0) << client.errorReason().toStdString();
}

TEST_F(DdeLinkFaultsTest, PendingTerminationSignalEndsAWaitAtOnce)
{
    server_.reset();
    // Accepts connections into its queue and never answers: a viewer that hangs.
    SlowServer hung;
    int handled = 0;
    platform::TerminationSignals termination([&](int number) {
        if (number == SIGTERM)
            ++handled;
    });
    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    const auto timeout = 120s;
    client.setLinkTimeout(timeout);
    ::raise(SIGTERM);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), platform::kDdeNoServer);
    // Waiting out the timeout would take all of it.
    EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(timeout).count() / 2);
    EXPECT_TRUE(client.gaveWay());
    EXPECT_FALSE(client.errorReason().isEmpty());
    // The signal is still there for the event loop to act on.
    EXPECT_TRUE(waitFor([&] { return handled == 1; }));
}

TEST_F(DdeLinkFaultsTest, LinkDeadlineBoundsEveryCallTogether)
{
    server_.reset();
    SlowServer hung;
    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    client.setLinkTimeout(120s);
    client.setLinkDeadline(QDeadlineTimer(0));
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), platform::kDdeNoServer);
    EXPECT_FALSE(client.gaveWay());
    EXPECT_EQ(client.linkExecute(QStringLiteral("[IconQP(ON)]")), platform::kDdeNoServer);
}

} // namespace
