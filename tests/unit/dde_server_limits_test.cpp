// The DDE server against clients that flood it: more connections than it serves, frames
// over the limit, a flood of unfinished large frames, connections that say nothing, and
// no descriptor left for a new connection.
#include "platform/dde_client.h"
#include "platform/dde_frame.h"
#include "platform/dde_server.h"
#include "support/dde_wire.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::DdeServer;
using testing_support::frame;
using testing_support::Peer;
using testing_support::runEventsFor;
using testing_support::waitFor;

constexpr qint64 kMiB = 1024 * 1024;
#ifdef __SANITIZE_ADDRESS__
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

// The resident size of this process (/proc/self/statm).
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

qint64 threadCpuMs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// The length of a frame of the given size, without the frame.
QByteArray lengthOnly(quint32 length)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// Sends what the socket takes at once; how much that was.
qsizetype sendSome(int fd, const QByteArray &bytes, qsizetype from)
{
    const ssize_t n = ::send(fd, bytes.constData() + from, bytes.size() - from,
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    return n > 0 ? n : 0;
}

rlim_t softDescriptorLimit()
{
    rlimit limit = {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

// The soft descriptor limit, set for a scope and put back after it.
class DescriptorLimit
{
public:
    explicit DescriptorLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = std::min(soft, before_.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &before_); }
    DescriptorLimit(const DescriptorLimit &) = delete;
    DescriptorLimit &operator=(const DescriptorLimit &) = delete;

private:
    rlimit before_ = {};
};

class DdeServerLimitsTest : public testing_support::KaleidonTest
{
protected:
    void start(std::chrono::milliseconds idleTimeout = platform::kDdeIdleTimeout)
    {
        server_ = std::make_unique<DdeServer>(QStringLiteral("QP"), QStringLiteral("System"),
                                              idleTimeout);
        server_->setExecuteHandler([this](const QString &commands) {
            executed_.append(commands);
            return platform::DdeOutcome::success();
        });
        ASSERT_TRUE(server_->listen());
    }
    void TearDown() override
    {
        server_.reset();
        KaleidonTest::TearDown();
    }

    // A real command through the client, as the program sends one, from a thread of its
    // own while the server's runs the event loop.
    int execute(const QString &commands)
    {
        auto call = std::async(std::launch::async, [commands] {
            platform::DdeClient client;
            client.setLinkTopic(QStringLiteral("QP|System"));
            const int linked = client.setLinkMode(platform::LinkMode::Automatic);
            return linked != 0 ? linked : client.linkExecute(commands);
        });
        waitFor([&] { return call.wait_for(0ms) == std::future_status::ready; });
        return call.get();
    }

    std::unique_ptr<DdeServer> server_;
    QStringList executed_;
};

TEST_F(DdeServerLimitsTest, ConnectionsBeyondTheLimitAreClosedAtOnce)
{
    start();
    std::vector<std::unique_ptr<Peer>> served;
    for (int i = 0; i < DdeServer::kMaxConversations; ++i) {
        served.push_back(std::make_unique<Peer>(server_->socketPath()));
        served.back()->send(QStringLiteral("INITIATE QP|System"));
        ASSERT_EQ(served.back()->receive(), std::optional<QString>(QStringLiteral("ACK")));
    }
    Peer extra(server_->socketPath());
    ASSERT_TRUE(extra.connected);
    extra.send(QStringLiteral("INITIATE QP|System"));
    // Closed without a word, long before any conversation could be idle.
    EXPECT_TRUE(waitFor([&] { return extra.hungUp(); }));
    EXPECT_EQ(extra.receive(), std::nullopt);

    // One conversation ends: a new one is served again.
    served.pop_back();
    EXPECT_TRUE(
            waitFor([&] { return server_->conversationCount() < DdeServer::kMaxConversations; }));
    Peer next(server_->socketPath());
    next.send(QStringLiteral("INITIATE QP|System"));
    EXPECT_EQ(next.receive(), std::optional<QString>(QStringLiteral("ACK")));
}

TEST_F(DdeServerLimitsTest, FrameOverTheLimitDropsTheConnectionBeforeItsBody)
{
    start();
    Peer peer(server_->socketPath());
    ASSERT_TRUE(peer.connected);
    const QByteArray length = lengthOnly(platform::kDdeMaxFrameBytes + 1);
    ASSERT_EQ(::send(peer.fd, length.constData(), length.size(), MSG_NOSIGNAL), 4);
    EXPECT_TRUE(waitFor([&] { return peer.hungUp(); }));
    EXPECT_EQ(server_->conversationCount(), 0);
}

TEST_F(DdeServerLimitsTest, ConnectionsThatSayNothingAreDroppedAfterTheIdleTimeout)
{
    start(300ms);
    Peer silent(server_->socketPath());
    Peer talking(server_->socketPath());
    talking.send(QStringLiteral("INITIATE QP|System"));
    ASSERT_EQ(talking.receive(), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_TRUE(waitFor([&] { return silent.hungUp() && talking.hungUp(); }));
    EXPECT_EQ(server_->conversationCount(), 0);
    EXPECT_EQ(execute(QStringLiteral("[after]")), 0);
}

TEST_F(DdeServerLimitsTest, FloodOfUnfinishedLargeFramesIsDroppedAndItsMemoryGivenBack)
{
    constexpr int kFlood = 500;
    // Both ends of every connection live in this process.
    const DescriptorLimit room(std::max<rlim_t>(softDescriptorLimit(), 4 * kFlood + 256));
    start(500ms);
    // Each holds a frame of the largest size, all but its last byte sent.
    const QByteArray unfinished = lengthOnly(platform::kDdeMaxFrameBytes)
            + QByteArray(platform::kDdeMaxFrameBytes - 1, 'x');
    ASSERT_EQ(execute(QStringLiteral("[before]")), 0);
    runEventsFor(200);
    const qint64 before = residentBytes();

    std::vector<std::unique_ptr<Peer>> flood;
    std::vector<qsizetype> sent(kFlood, 0);
    for (int i = 0; i < kFlood; ++i) {
        flood.push_back(std::make_unique<Peer>(server_->socketPath()));
        ASSERT_TRUE(flood.back()->connected) << "connection " << i;
    }
    qint64 peak = before;
    // Every connection sends all it can until the server has taken it whole or hung up.
    const auto flooded = [&] {
        bool all = true;
        for (int i = 0; i < kFlood; ++i) {
            if (sent[i] == unfinished.size() || flood[i]->hungUp())
                continue;
            sent[i] += sendSome(flood[i]->fd, unfinished, sent[i]);
            all = all && sent[i] == unfinished.size();
        }
        peak = std::max(peak, residentBytes());
        return all;
    };
    EXPECT_TRUE(waitFor(flooded, 60000));
    // The connections stay open on this side: the server drops them of its own accord.
    EXPECT_TRUE(waitFor(
            [&] {
                peak = std::max(peak, residentBytes());
                return std::all_of(flood.begin(), flood.end(),
                                   [](const auto &peer) { return peer->hungUp(); });
            },
            60000));
    EXPECT_EQ(server_->conversationCount(), 0);
    runEventsFor(200);
    const qint64 after = residentBytes();
    std::printf("flood of %d unfinished %lld MiB frames: resident %lld MiB before, %lld MiB at "
                "the peak, %lld MiB after\n",
                kFlood, platform::kDdeMaxFrameBytes / kMiB, before / kMiB, peak / kMiB,
                after / kMiB);
    // At most the conversations served hold a frame each. (The address sanitizer's
    // quarantine keeps freed memory, so only the ordinary build's figures tell.)
    if (kResidentMemoryTells) {
        EXPECT_LT(peak - before, (DdeServer::kMaxConversations + 16) * 2 * kMiB);
        EXPECT_LT(after - before, 16 * kMiB);
    }
    EXPECT_EQ(execute(QStringLiteral("[after]")), 0);
    EXPECT_EQ(executed_, QStringList({QStringLiteral("[before]"), QStringLiteral("[after]")}));
}

TEST_F(DdeServerLimitsTest, OutOfDescriptorsTheServerWaitsWithoutSpinningAndAnswersAfter)
{
    start();
    // Connections queued before the descriptors run out, their first message sent.
    std::vector<std::unique_ptr<Peer>> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(std::make_unique<Peer>(server_->socketPath()));
        ASSERT_TRUE(waiting.back()->connected);
        const QByteArray initiate = frame(QStringLiteral("INITIATE QP|System"));
        ASSERT_EQ(::send(waiting.back()->fd, initiate.constData(), initiate.size(), MSG_NOSIGNAL),
                  initiate.size());
    }
    {
        // Every descriptor taken: the server cannot accept the queued connections.
        const int highest = QDir(QStringLiteral("/proc/self/fd"))
                                    .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)
                                    .size()
                + 64;
        const DescriptorLimit limit(static_cast<rlim_t>(highest));
        std::vector<int> fillers;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fillers.push_back(fd);
        ASSERT_EQ(errno, EMFILE);

        const qint64 cpuBefore = threadCpuMs();
        runEventsFor(1000);
        const qint64 cpu = threadCpuMs() - cpuBefore;
        std::printf("out of descriptors: %lld ms of the server thread's time in a second\n", cpu);
        EXPECT_LT(cpu, 300) << "the server keeps trying to accept";
        for (const int fd : fillers)
            ::close(fd);
    }
    for (const auto &peer : waiting)
        EXPECT_EQ(peer->receive(), std::optional<QString>(QStringLiteral("ACK")));
    EXPECT_EQ(execute(QStringLiteral("[after]")), 0);
}

} // namespace
