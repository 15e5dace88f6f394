#pragma once

#include "platform/dde_frame.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>

namespace platform {

// The link's error numbers: the DDE error numbers its callers check for.
inline constexpr int kDdeNoServer = 282; // no server answered the initiate; or no link
inline constexpr int kDdeRefused = 285; // the server refused the operation (NACK)
inline constexpr int kDdeTimeout = 286; // no answer within the link timeout

enum class LinkMode { None = 0, Automatic = 1 };

// The DDE client link of a text box: topic "Application|Topic", item, link mode and
// execute, over the local sockets of DdeServer. Every call returns within the link
// timeout; the error numbers are those above, 0 for success.
class DdeClient : public QObject
{
public:
    explicit DdeClient(QObject *parent = nullptr);
    ~DdeClient() override;

    void setLinkTopic(const QString &topic) { topic_ = topic; }
    QString linkTopic() const { return topic_; }
    void setLinkItem(const QString &item) { item_ = item; }
    QString linkItem() const { return item_; }
    void setLinkTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds linkTimeout() const { return timeout_; }
    // Bounds every call until it is set again (forever by default), so that several
    // calls together wait no longer than one timeout.
    void setLinkDeadline(const QDeadlineTimer &deadline) { deadline_ = deadline; }

    // None drops the link; Automatic opens a conversation with one server of the
    // topic's application (removing stale sockets on the way) and advises the item.
    int setLinkMode(LinkMode mode);
    LinkMode linkMode() const { return fd_ >= 0 ? LinkMode::Automatic : LinkMode::None; }
    // As setLinkMode(Automatic), with the one server listening at socketPath only.
    int setLinkServer(const QString &socketPath);

    // The socket of the server the link is open to, empty without a link.
    QString server() const { return server_; }

    // Sends an EXECUTE and waits for its answer.
    int linkExecute(const QString &command);
    // Why the last failing call failed: the server's NACK reason, or what went wrong.
    QString errorReason() const { return reason_; }
    // Whether the last failing call gave way to a termination signal waiting to be
    // handled: no call waits while one is pending.
    bool gaveWay() const { return gaveWay_; }

private:
    // Advises the item, if any, on a link just opened.
    int advise(const QDeadlineTimer &deadline);
    // The link timeout from now, or the link deadline when that comes first.
    QDeadlineTimer callDeadline() const;
    int connectAndInitiate(const QString &socketPath, const QDeadlineTimer &deadline);
    // Sends a message on the link and waits for ACK or NACK.
    int transact(const QString &message, const QDeadlineTimer &deadline);
    void closeLink();
    void markGaveWay();

    QString topic_;
    QString item_;
    std::chrono::milliseconds timeout_{30000};
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
    bool gaveWay_ = false;
    int fd_ = -1;
    DdeFrameReader reader_;
    QString reason_;
    QString server_;
};

} // namespace platform
