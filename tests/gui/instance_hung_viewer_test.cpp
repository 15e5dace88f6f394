// A change asked for by another start (kaleidon --next) while the viewer hangs: the
// command waits one link timeout in all, whatever it sends to the viewer.
#include "changer/qp_link.h"
#include "platform/dde_folder.h"
#include "platform/dde_frame.h"
#include "platform/instance_link.h"
#include "support/dde_wire.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <cstdio>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::addressOf;
using testing_support::frame;
using testing_support::waitFor;

// A viewer at QP.<our pid> that answers every message but EXECUTE, which it never
// answers: a viewer hung in a command.
class HungViewer
{
public:
    HungViewer()
        : path_(platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), ::getpid()))
    {
        const sockaddr_un address = addressOf(path_);
        ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        ::listen(fd_, 16);
        thread_ = std::thread([this] { serve(); });
    }
    ~HungViewer()
    {
        stop_ = true;
        thread_.join();
        for (const Peer &peer : peers_)
            ::close(peer.fd);
        ::close(fd_);
        ::unlink(QFile::encodeName(path_).constData());
    }
    HungViewer(const HungViewer &) = delete;
    HungViewer &operator=(const HungViewer &) = delete;

    int executes() const { return executes_; }

private:
    struct Peer
    {
        int fd;
        platform::DdeFrameReader reader;
    };

    void serve()
    {
        while (!stop_) {
            std::vector<pollfd> entries{{fd_, POLLIN, 0}};
            for (const Peer &peer : peers_)
                entries.push_back({peer.fd, POLLIN, 0});
            if (::poll(entries.data(), entries.size(), 20) <= 0)
                continue;
            for (size_t i = 1; i < entries.size(); ++i) {
                if (entries[i].revents != 0)
                    take(peers_[i - 1]);
            }
            if (entries[0].revents != 0) {
                if (const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); peer >= 0)
                    peers_.push_back({peer, {}});
            }
        }
    }

    void take(Peer &peer)
    {
        char buffer[4096];
        const ssize_t n = ::recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            return;
        peer.reader.append(QByteArray(buffer, n));
        QString message;
        while (peer.reader.next(&message) == platform::DdeFrameReader::Status::Message) {
            if (message.startsWith(QLatin1String("EXECUTE "))) {
                ++executes_;
                continue;
            }
            const QByteArray ack = frame(QStringLiteral("ACK"));
            ::send(peer.fd, ack.constData(), ack.size(), MSG_NOSIGNAL);
        }
    }

    QString path_;
    int fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::vector<Peer> peers_; // touched by the thread only while it runs
    std::atomic<int> executes_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

using InstanceHungViewerTest = testing_support::SchedulerFixture;

TEST_F(InstanceHungViewerTest, NextWaitsOneLinkTimeoutForAViewerThatNeverAnswers)
{
    // Minutes: after the change the viewer is told to quit, a second send to it.
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));
    QString error;
    ASSERT_TRUE(form().listenForInstances(&error)) << error.toStdString();
    const auto timeout = 2s;
    form().qpLink().client().setLinkTimeout(timeout);
    const HungViewer hung;

    QElapsedTimer clock;
    clock.start();
    auto next = std::async(std::launch::async, [] {
        return platform::sendToInstance(QDir::currentPath(),
                                        QString::fromLatin1(platform::kInstanceNext), 5min);
    });
    ASSERT_TRUE(waitFor([&] { return next.wait_for(0ms) == std::future_status::ready; }, 60000));
    const qint64 took = clock.elapsed();
    const platform::InstanceReply reply = next.get();

    EXPECT_EQ(reply.status, platform::InstanceReply::Status::Failed);
    EXPECT_TRUE(reply.reason.startsWith(QStringLiteral("ﾋﾞｭｰｱが"))) << reply.reason.toStdString();
    EXPECT_GE(hung.executes(), 1);
    std::printf("--next against a hung viewer: %lld ms with a link timeout of %lld ms\n", took,
                static_cast<long long>(std::chrono::milliseconds(timeout).count()));
    EXPECT_LT(took, std::chrono::milliseconds(timeout).count() * 3 / 2);
}

} // namespace
