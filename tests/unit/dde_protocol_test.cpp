// The DDE stand-in: frames, the socket folder, the server's conversation and the
// client's error numbers, all in this process.
#include "platform/dde_client.h"
#include "platform/dde_folder.h"
#include "platform/dde_frame.h"
#include "platform/dde_server.h"
#include "support/dde_wire.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <future>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using platform::DdeClient;
using platform::DdeFrameReader;
using platform::DdeOutcome;
using platform::DdeServer;
using platform::LinkMode;
using testing_support::addressOf;
using testing_support::frame;

QByteArray lengthOnly(quint32 length)
{
    QByteArray bytes(4, '\0');
    bytes[0] = static_cast<char>(length >> 24);
    bytes[1] = static_cast<char>(length >> 16);
    bytes[2] = static_cast<char>(length >> 8);
    bytes[3] = static_cast<char>(length);
    return bytes;
}

int unixSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// A bare socket bound at a path, optionally listening; closed when this goes.
struct BoundSocket
{
    int fd = -1;
    BoundSocket(const QString &path, bool listening)
    {
        fd = unixSocket();
        const sockaddr_un address = addressOf(path);
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        if (listening)
            ::listen(fd, 4);
    }
    ~BoundSocket() { ::close(fd); }
};

// A raw peer of the server in this thread: every wait lets the event loop run.
class RawPeer
{
public:
    explicit RawPeer(const QString &path) : fd_(unixSocket())
    {
        const sockaddr_un address = addressOf(path);
        connected_
                = ::connect(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    ~RawPeer() { ::close(fd_); }

    bool connected() const { return connected_; }
    void send(const QByteArray &bytes)
    {
        ::send(fd_, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
    }
    void shutdownWriting() { ::shutdown(fd_, SHUT_WR); }

    // The next message, or nothing when the server closed the connection.
    std::optional<QString> receive()
    {
        const QDeadlineTimer deadline(10000);
        QString message;
        while (!deadline.hasExpired()) {
            if (reader_.next(&message) == DdeFrameReader::Status::Message)
                return message;
            QCoreApplication::processEvents();
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0)
                return std::nullopt;
            if (n > 0)
                reader_.append(QByteArray(buffer, n));
            else
                std::this_thread::sleep_for(2ms);
        }
        ADD_FAILURE() << "no answer from the server";
        return std::nullopt;
    }

    QString ask(const QString &message)
    {
        send(frame(message));
        return receive().value_or(QStringLiteral("<closed>"));
    }

private:
    int fd_;
    bool connected_ = false;
    DdeFrameReader reader_;
};

// Runs a blocking client call on a worker thread while this thread serves events.
int pumped(const std::function<int()> &call)
{
    auto result = std::async(std::launch::async, call);
    while (result.wait_for(5ms) != std::future_status::ready)
        QCoreApplication::processEvents();
    return result.get();
}

// A server at QP.<our pid> that acknowledges INITIATE and ADVISE and then, on EXECUTE,
// stays silent or hangs up: what a viewer that hangs or dies mid-command looks like.
class FakeViewer
{
public:
    enum class OnExecute { StaySilent, HangUp };

    explicit FakeViewer(OnExecute behaviour)
        : path_(platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), ::getpid())),
          socket_(path_, true), thread_([this, behaviour] { run(behaviour); })
    { }
    ~FakeViewer()
    {
        stop_ = true;
        thread_.join();
        ::unlink(QFile::encodeName(path_).constData());
    }

private:
    void run(OnExecute behaviour)
    {
        int peer = -1;
        DdeFrameReader reader;
        while (!stop_) {
            pollfd entry = {peer < 0 ? socket_.fd : peer, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            if (peer < 0) {
                peer = ::accept(socket_.fd, nullptr, nullptr);
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(peer);
                peer = -1;
                continue;
            }
            reader.append(QByteArray(buffer, n));
            QString message;
            while (peer >= 0 && reader.next(&message) == DdeFrameReader::Status::Message) {
                if (!message.startsWith(QLatin1String("EXECUTE "))) {
                    const QByteArray ack = frame(QStringLiteral("ACK"));
                    ::send(peer, ack.constData(), ack.size(), MSG_NOSIGNAL);
                } else if (behaviour == OnExecute::HangUp) {
                    ::close(peer);
                    peer = -1;
                }
            }
        }
        if (peer >= 0)
            ::close(peer);
    }

    QString path_;
    BoundSocket socket_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class DdeTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        server_ = std::make_unique<DdeServer>(QStringLiteral("QP"), QStringLiteral("System"));
        server_->setExecuteHandler([this](const QString &commands) {
            executed_.append(commands);
            return commands == QLatin1String("fail") ? DdeOutcome::failure(QStringLiteral("bad"))
                                                     : DdeOutcome::success();
        });
        server_->setItemProvider([](const QString &item) -> std::optional<QString> {
            if (item == QLatin1String("WindowRect"))
                return QStringLiteral("1,2,3,4");
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        server_.reset();
        KaleidonTest::TearDown();
    }

    std::unique_ptr<DdeServer> server_;
    QStringList executed_;
};

TEST(DdeFrame, RoundTripsMessagesSplitAcrossReads)
{
    // A byte order mark that begins a message is a character of it, kept as sent.
    const QString marked = QChar(0xfeff) + QStringLiteral("POKE");
    const QByteArray bytes = frame(QStringLiteral("EXECUTE [FileOpen(\"壁紙.jpg\")]"))
            + frame(QString()) + frame(marked) + frame(QStringLiteral("ACK"));
    DdeFrameReader reader;
    QStringList messages;
    QString message;
    for (const char byte : bytes) {
        reader.append(QByteArray(1, byte));
        while (reader.next(&message) == DdeFrameReader::Status::Message)
            messages.append(message);
    }
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("EXECUTE [FileOpen(\"壁紙.jpg\")]"), QString(), marked,
                           QStringLiteral("ACK")}));
    EXPECT_FALSE(reader.hasPartialFrame());
}

TEST(DdeFrame, BrokenStreamsAreInvalidForGood)
{
    const QByteArray oversized = lengthOnly(platform::kDdeMaxFrameBytes + 1);
    const QByteArray notUtf8 = lengthOnly(3) + QByteArray("\xff\xfe\x80");
    for (const QByteArray &bytes : {oversized, notUtf8}) {
        DdeFrameReader reader;
        reader.append(bytes);
        QString message;
        EXPECT_EQ(reader.next(&message), DdeFrameReader::Status::Invalid);
        reader.append(frame(QStringLiteral("ACK")));
        EXPECT_EQ(reader.next(&message), DdeFrameReader::Status::Invalid);
        EXPECT_FALSE(reader.error().isEmpty());
    }
    EXPECT_TRUE(platform::encodeDdeFrame(QString(platform::kDdeMaxFrameBytes, QLatin1Char('a'))));
    EXPECT_FALSE(
            platform::encodeDdeFrame(QString(platform::kDdeMaxFrameBytes + 1, QLatin1Char('a'))));
}

TEST(DdeFrame, SplitsVerbFromArgument)
{
    const auto parts = platform::splitDdeMessage(QStringLiteral("INITIATE QP|System"));
    EXPECT_EQ(parts.verb, QStringLiteral("INITIATE"));
    EXPECT_EQ(parts.argument, QStringLiteral("QP|System"));
    EXPECT_EQ(platform::splitDdeMessage(QStringLiteral("ACK")).verb, QStringLiteral("ACK"));
}

TEST(DdeSocketName, ReadsThePidOfTheApplicationsSocketsOnly)
{
    const struct
    {
        const char *name;
        qint64 pid;
    } cases[] = {{"QP.4242", 4242}, {"QP.1", 1},           {"QP.", -1},        {"QP.0", -1},
                 {"QP.12a", -1},    {"QPX.12", -1},        {".QP.12.new", -1}, {"qp.12", -1},
                 {"QP.-3", -1},     {"QP.99999999999", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(platform::ddeSocketPid(QString::fromLatin1(c.name), QStringLiteral("QP")), c.pid)
                << c.name;
}

using DdeFolderTest = testing_support::KaleidonTest;

TEST_F(DdeFolderTest, IsCreatedPrivateInTheRuntimeFolder)
{
    QString error;
    const QString folder = platform::ddeFolder(&error);
    ASSERT_FALSE(folder.isEmpty()) << error.toStdString();
    EXPECT_EQ(folder, qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/kaleidon-dde"));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DdeFolderTest, RefusesAFolderOpenToOthersOrNotARealFolder)
{
    const QString folder = platform::ddeFolder();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QString error;
    EXPECT_TRUE(platform::ddeFolder(&error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("open to other users"))) << error.toStdString();

    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), folder));
    EXPECT_TRUE(platform::ddeFolder(&error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("not a directory"))) << error.toStdString();

    // The client finds no server behind a refused folder.
    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), platform::kDdeNoServer);
}

TEST_F(DdeFolderTest, RefusesAFolderOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the folder to another user";
    const QString folder = platform::ddeFolder();
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 12345, 12345), 0);
    QString error;
    EXPECT_TRUE(platform::ddeFolder(&error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("another user"))) << error.toStdString();
}

TEST_F(DdeTest, AnswersOnlyItsOwnConversation)
{
    ASSERT_TRUE(server_->listen());
    EXPECT_EQ(server_->socketPath(),
              platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), ::getpid()));
    RawPeer peer(server_->socketPath());
    ASSERT_TRUE(peer.connected());
    const struct
    {
        const char *message;
        const char *answer;
    } conversation[] = {
            {"EXECUTE x", "NACK no conversation"},
            {"INITIATE QP|Other", "NACK unknown application or topic"},
            {"INITIATE Other|System", "NACK unknown application or topic"},
            {"INITIATE QP|System", "ACK"},
            {"ADVISE WindowRect", "ACK"},
            {"ADVISE Nothing", "NACK unknown item Nothing"},
            {"REQUEST WindowRect", "DATA WindowRect\n1,2,3,4"},
            {"UNADVISE WindowRect", "ACK"},
            {"UNADVISE WindowRect", "NACK not advised"},
            {"EXECUTE [a][b]", "ACK"},
            {"EXECUTE fail", "NACK bad"},
            {"POKE x", "NACK unknown message POKE"},
    };
    for (const auto &step : conversation)
        EXPECT_EQ(peer.ask(QString::fromUtf8(step.message)), QString::fromUtf8(step.answer))
                << step.message;
    EXPECT_EQ(executed_, QStringList({QStringLiteral("[a][b]"), QStringLiteral("fail")}));
}

TEST_F(DdeTest, BrokenFramesCloseOnlyTheirConnection)
{
    ASSERT_TRUE(server_->listen());
    RawPeer bystander(server_->socketPath());
    EXPECT_EQ(bystander.ask(QStringLiteral("INITIATE QP|System")), QStringLiteral("ACK"));

    const struct
    {
        const char *name;
        QByteArray bytes;
        bool peerHangsUp;
    } cases[] = {
            {"short length", QByteArray("\0\0", 2), true},
            {"short body", lengthOnly(100) + QByteArray("INITIATE"), true},
            {"oversized", lengthOnly(platform::kDdeMaxFrameBytes + 1) + QByteArray(64, 'x'), false},
            {"huge length", QByteArray("\xff\xff\xff\xff", 4), false},
            {"garbage", lengthOnly(6) + QByteArray("\xc3\x28\xa0\xa1\xff\x00", 6), false},
    };
    for (const auto &c : cases) {
        RawPeer peer(server_->socketPath());
        peer.send(c.bytes);
        if (c.peerHangsUp)
            peer.shutdownWriting();
        EXPECT_EQ(peer.receive(), std::nullopt) << c.name << ": the server keeps the connection";
        RawPeer next(server_->socketPath());
        EXPECT_EQ(next.ask(QStringLiteral("INITIATE QP|System")), QStringLiteral("ACK")) << c.name;
    }
    EXPECT_EQ(bystander.ask(QStringLiteral("EXECUTE [ok]")), QStringLiteral("ACK"));
}

TEST_F(DdeTest, RefusesAPeerOfAnotherUser)
{
    server_->setPeerUidSource([](int) { return std::optional<uid_t>(::geteuid() + 1); });
    ASSERT_TRUE(server_->listen());
    RawPeer peer(server_->socketPath());
    peer.send(frame(QStringLiteral("INITIATE QP|System")));
    EXPECT_EQ(peer.receive(), QStringLiteral("NACK access denied"));
    EXPECT_EQ(peer.receive(), std::nullopt);
    EXPECT_TRUE(executed_.isEmpty());

    server_->setPeerUidSource([](int) { return std::optional<uid_t>(); });
    RawPeer unknown(server_->socketPath());
    EXPECT_EQ(unknown.ask(QStringLiteral("INITIATE QP|System")),
              QStringLiteral("NACK access denied"));

    server_->setPeerUidSource(&DdeServer::peerUidOf);
    RawPeer own(server_->socketPath());
    EXPECT_EQ(own.ask(QStringLiteral("INITIATE QP|System")), QStringLiteral("ACK"));
}

TEST_F(DdeTest, RemovesItsSocketWhenItStops)
{
    ASSERT_TRUE(server_->listen());
    const QString socket = server_->socketPath();
    EXPECT_TRUE(QFileInfo::exists(socket));
    const QFileInfo folder(platform::ddeFolder());
    EXPECT_EQ(QDir(folder.filePath())
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                 | QDir::NoDotAndDotDot),
              QStringList({QFileInfo(socket).fileName()}));
    server_->stopListening();
    EXPECT_FALSE(QFileInfo::exists(socket));
    ASSERT_TRUE(server_->listen());
    server_.reset();
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST_F(DdeTest, ClientExecutesAndReportsTheServersAnswer)
{
    ASSERT_TRUE(server_->listen());
    DdeClient client;
    EXPECT_EQ(client.linkExecute(QStringLiteral("[a]")), platform::kDdeNoServer); // no link yet
    client.setLinkTopic(QStringLiteral("QP|System"));
    client.setLinkItem(QStringLiteral("WindowRect"));
    EXPECT_EQ(pumped([&] { return client.setLinkMode(LinkMode::Automatic); }), 0);
    EXPECT_EQ(client.linkMode(), LinkMode::Automatic);
    EXPECT_EQ(pumped([&] { return client.linkExecute(QStringLiteral("[a]")); }), 0);
    EXPECT_EQ(pumped([&] { return client.linkExecute(QStringLiteral("fail")); }),
              platform::kDdeRefused);
    EXPECT_EQ(client.errorReason(), QStringLiteral("bad"));
    EXPECT_EQ(executed_, QStringList({QStringLiteral("[a]"), QStringLiteral("fail")}));

    client.setLinkItem(QStringLiteral("Nothing"));
    EXPECT_EQ(pumped([&] { return client.setLinkMode(LinkMode::Automatic); }),
              platform::kDdeRefused);
    EXPECT_EQ(client.linkMode(), LinkMode::None);

    client.setLinkTopic(QStringLiteral("QP|Other"));
    client.setLinkItem(QString());
    EXPECT_EQ(pumped([&] { return client.setLinkMode(LinkMode::Automatic); }),
              platform::kDdeNoServer);
    EXPECT_EQ(client.setLinkMode(LinkMode::None), 0);
    EXPECT_EQ(client.linkExecute(QStringLiteral("[a]")), platform::kDdeNoServer);
}

TEST_F(DdeTest, NoServerGives282)
{
    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    client.setLinkItem(QStringLiteral("WindowRect"));
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), platform::kDdeNoServer);
    EXPECT_EQ(client.linkMode(), LinkMode::None);
    client.setLinkTopic(QStringLiteral("no application"));
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), platform::kDdeNoServer);
}

TEST_F(DdeTest, ServerThatNeverAnswersOrHangsUpGives286)
{
    for (const auto behaviour :
         {FakeViewer::OnExecute::StaySilent, FakeViewer::OnExecute::HangUp}) {
        FakeViewer viewer(behaviour);
        DdeClient client;
        client.setLinkTimeout(300ms);
        client.setLinkTopic(QStringLiteral("QP|System"));
        client.setLinkItem(QStringLiteral("WindowRect"));
        ASSERT_EQ(client.setLinkMode(LinkMode::Automatic), 0);
        EXPECT_EQ(client.linkExecute(QStringLiteral("[IconQP(ON)]")), platform::kDdeTimeout);
        EXPECT_FALSE(client.errorReason().isEmpty());
        EXPECT_EQ(client.linkMode(), LinkMode::None);
    }
}

TEST_F(DdeTest, StaleSocketsAreRemoved)
{
    const QString folder = platform::ddeFolder();
    // A socket left by a process that is gone.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const QString dead = platform::ddeSocketPath(folder, QStringLiteral("QP"), child);
    {
        BoundSocket leftover(dead, true);
    }
    // A socket of a live process with nothing listening behind it.
    const QString refusing = platform::ddeSocketPath(folder, QStringLiteral("QP"), ::getpid());
    {
        BoundSocket leftover(refusing, false);
    }
    // Another application's socket is not ours to touch.
    const QString other = platform::ddeSocketPath(folder, QStringLiteral("Other"), child);
    {
        BoundSocket leftover(other, false);
    }
    ASSERT_TRUE(QFileInfo::exists(dead) && QFileInfo::exists(refusing));

    DdeClient client;
    client.setLinkTopic(QStringLiteral("QP|System"));
    EXPECT_EQ(client.setLinkMode(LinkMode::Automatic), platform::kDdeNoServer);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_FALSE(QFileInfo::exists(refusing));
    EXPECT_TRUE(QFileInfo::exists(other));
}

} // namespace
