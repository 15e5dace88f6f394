#include "changer/qp_link.h"

#include "platform/dde_folder.h"
#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

namespace changer {

namespace {

const QString kApplication = QStringLiteral("QP");
const QString kTopic = QStringLiteral("QP|System");
const QString kItem = QStringLiteral("WindowRect");
const QString kExit = QStringLiteral("ExitQP()");
const QString kExitCommand = QStringLiteral("[ExitQP()]");
const QString kHidden = QStringLiteral("[IconQP(ON)]");
const QString kShown = QStringLiteral("[IconQP(OFF)]");
// Enough for every viewer a user could have open; stops a viewer that acknowledges
// ExitQP but stays reachable from holding the loop for ever.
constexpr int kMaxQuitPasses = 64;
// The link timeout once the program is asked to end: a viewer that does not answer
// by then is left behind.
constexpr std::chrono::milliseconds kQuittingTimeout{2000};
// How often a started viewer that does not say it is ready is asked whether it answers.
constexpr std::chrono::milliseconds kSilentViewerRetry{250};

// Bounds the client's calls by one deadline while it lives.
class LinkDeadline
{
public:
    LinkDeadline(platform::DdeClient &client, const QDeadlineTimer &deadline) : client_(client)
    {
        client_.setLinkDeadline(deadline);
    }
    ~LinkDeadline() { client_.setLinkDeadline(QDeadlineTimer(QDeadlineTimer::Forever)); }
    LinkDeadline(const LinkDeadline &) = delete;
    LinkDeadline &operator=(const LinkDeadline &) = delete;

private:
    platform::DdeClient &client_;
};

} // namespace

QpLink::QpLink(QObject *parent) : QObject(parent), client_(new platform::DdeClient(this))
{
    client_->setObjectName(QStringLiteral("Text2"));
}

int QpLink::initiate()
{
    client_->setLinkTopic(kTopic);
    client_->setLinkMode(platform::LinkMode::None);
    client_->setLinkItem(kItem);
    return client_->setLinkMode(platform::LinkMode::Automatic);
}

bool QpLink::waitForStartedViewer(platform::ReadySignal &ready, qint64 pid,
                                  const QDeadlineTimer &linkDeadline)
{
    const QDeadlineTimer deadline = std::min(QDeadlineTimer(startWait_), linkDeadline);
    const QString folder = platform::ddeFolder();
    const auto link = [&] {
        client_->setLinkTopic(kTopic);
        client_->setLinkItem(kItem);
        return !folder.isEmpty()
                && client_->setLinkServer(platform::ddeSocketPath(folder, kApplication, pid)) == 0;
    };
    for (;;) {
        using Wait = platform::ReadySignal::Wait;
        const Wait word = ready.wait(std::min(deadline, QDeadlineTimer(kSilentViewerRetry)));
        if (word == Wait::GaveWay)
            return false;
        // Ready: it answers now. Silent: it ended, or let go of its end; one try tells.
        if (word != Wait::TimedOut || deadline.hasExpired())
            return link();
        // A viewer that does not say it is ready (one of another make) is asked.
        if (link())
            return true;
        if (client_->gaveWay())
            return false;
    }
}

void QpLink::giveWay()
{
    client_->setLinkTimeout(std::min(client_->linkTimeout(), kQuittingTimeout));
}

qint64 QpLink::linkedViewer() const
{
    return platform::ddeSocketPid(QFileInfo(client_->server()).fileName(), kApplication);
}

void QpLink::noteViewer(const QString &command, int result)
{
    const auto viewer = started_.find(linkedViewer());
    if (viewer == started_.end())
        return;
    // Our commands begin with the one that decides (a path further on could hold
    // any text). It runs first, also when a later one fails.
    if (command.startsWith(kExitCommand)) {
        if (result == 0)
            started_.erase(viewer);
    } else if (command.startsWith(kHidden)) {
        viewer->second = true;
    } else if (command.startsWith(kShown)) {
        viewer->second = false;
    }
}

QpLink::OneTimeout::OneTimeout(QpLink &link) : link_(link), before_(link.commandDeadline_)
{
    link_.commandDeadline_ = std::min(before_, QDeadlineTimer(link_.client_->linkTimeout()));
}

QpLink::OneTimeout::~OneTimeout()
{
    link_.commandDeadline_ = before_;
}

int QpLink::send(const QString &command, const DecodeHint &hint)
{
    // Reaching the viewer, starting one and the execute wait one link timeout in all:
    // a viewer that hangs must not hold the program for two.
    const QDeadlineTimer deadline
            = std::min(QDeadlineTimer(client_->linkTimeout()), commandDeadline_);
    // The command's time went to a viewer that hangs: nothing more is sent, nor is a
    // viewer started that could not be waited for.
    startedForSend_ = false;
    if (deadline.hasExpired())
        return platform::kDdeTimeout;
    const LinkDeadline bound(*client_, deadline);
    if (initiate() == platform::kDdeNoServer && !client_->gaveWay()) {
        platform::ReadySignal ready;
        if (const std::optional<qint64> pid = startHiddenViewer(ready)) {
            startedForSend_ = true;
            waitForStartedViewer(ready, *pid, deadline);
        }
    }
    // A failed connection does not stop the execute: it then fails with "no link", and
    // that is the number returned, so the caller sees one error number for both.
    const bool ours = started_.contains(linkedViewer());
    const int result = client_->linkExecute(ours ? withDecodeHint(command, hint) : command);
    noteViewer(command, result);
    return result;
}

std::optional<qint64> QpLink::startHiddenViewer(platform::ReadySignal &ready)
{
    qint64 pid = 0;
    if (!platform::startProgram(QStringLiteral("qp"), {QStringLiteral("/DDE")},
                                platform::SW_SHOWMINNOACTIVE, &pid, &ready))
        return std::nullopt;
    started_[pid] = true;
    return pid;
}

bool QpLink::startViewer()
{
    platform::ReadySignal ready;
    const std::optional<qint64> pid = startHiddenViewer(ready);
    // Linked to the new viewer itself, so the next send reaches it and no older one.
    return pid && waitForStartedViewer(ready, *pid, QDeadlineTimer(QDeadlineTimer::Forever));
}

void QpLink::quitAllViewers()
{
    for (int pass = 0; pass < kMaxQuitPasses; ++pass) {
        if (initiate() == platform::kDdeNoServer)
            return;
        const qint64 viewer = linkedViewer();
        const int result = client_->linkExecute(kExit);
        // A viewer that does not answer in time would be met again on every pass.
        if (result == platform::kDdeTimeout)
            return;
        if (result == 0)
            started_.erase(viewer);
        QCoreApplication::processEvents();
    }
}

void QpLink::quitHiddenViewers()
{
    // A hung viewer among them holds the quit for one link timeout at most.
    const LinkDeadline bound(*client_, QDeadlineTimer(client_->linkTimeout()));
    const QString folder = platform::ddeFolder();
    for (const auto &[pid, hidden] : started_) {
        if (!hidden || folder.isEmpty())
            continue;
        client_->setLinkTopic(kTopic);
        client_->setLinkItem(kItem);
        // A viewer that is gone no longer answers at its socket.
        if (client_->setLinkServer(platform::ddeSocketPath(folder, kApplication, pid)) == 0)
            client_->linkExecute(kExit);
    }
    std::erase_if(started_, [](const auto &viewer) { return viewer.second; });
    client_->setLinkMode(platform::LinkMode::None);
}

QString quotePath(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString savedBitmapPath(const QString &windowsDir)
{
    return windowsDir + QStringLiteral("/Qp_saved.bmp");
}

QString wallpaperCommand(const QString &path, const QString &rotation, const QString &windowsDir)
{
    return QStringLiteral("[IconQP(ON)][FileOpenEx(%1,%2)][FileSaveEx(%3,ON,ON)]")
            .arg(quotePath(path), rotation, quotePath(savedBitmapPath(windowsDir)));
}

QString viewEntryCommand(const QString &path, const QString &rotation)
{
    return QStringLiteral("[IconQP(OFF)][FileOpenEx(%1,%2)]").arg(quotePath(path), rotation);
}

QString viewFileCommand(const QString &path)
{
    return QStringLiteral("[IconQP(OFF)][FileOpen(%1)]").arg(quotePath(path));
}

} // namespace changer
