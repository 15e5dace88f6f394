#pragma once

#include "changer/decode_hint.h"
#include "platform/dde_client.h"
#include "platform/ready_signal.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <map>
#include <optional>

namespace changer {

// The link to the viewer qp through the hidden text box's DDE client ("Text2").
class QpLink : public QObject
{
public:
    explicit QpLink(QObject *parent = nullptr);

    platform::DdeClient &client() { return *client_; }
    // How long send() waits for a viewer it started to answer.
    void setStartWait(std::chrono::milliseconds wait) { startWait_ = wait; }

    // Connects (topic "QP|System", link mode none, item "WindowRect", link mode
    // automatic), starting "qp /DDE" minimised when no viewer answers and waiting until
    // it says it is ready, then executes the command. The error number of the last failing step,
    // 0 when the command was executed. The decode hint goes with it to a viewer this link
    // started (one that knows SaveFor); any other gets the command alone.
    int send(const QString &command, const DecodeHint &hint = {});
    // Whether the last send started the viewer it went to.
    bool lastSendStartedViewer() const { return startedForSend_; }
    // Starts one more viewer and waits until it answers, so the next send reaches it.
    bool startViewer();
    // Tells every running viewer to quit, one per pass, until none answers.
    void quitAllViewers();
    // Tells the viewers this link started and last left hidden ("[IconQP(ON)]", as
    // for a wallpaper change) to quit. Viewers showing a picture, and those the
    // link did not start, keep running.
    void quitHiddenViewers();
    // The program is asked to end: from now on no call waits longer than a moment
    // for a viewer.
    void giveWay();

    // While alive, every send waits within one link timeout from its making, so that a
    // command that sends several times (a change, then the viewer's exit) is held by a
    // viewer that hangs for one timeout in all.
    class OneTimeout
    {
    public:
        explicit OneTimeout(QpLink &link);
        ~OneTimeout();
        OneTimeout(const OneTimeout &) = delete;
        OneTimeout &operator=(const OneTimeout &) = delete;

    private:
        QpLink &link_;
        QDeadlineTimer before_;
    };

private:
    int initiate();
    // Starts "qp /DDE" minimised and notes it as started and hidden; its process id.
    std::optional<qint64> startHiddenViewer(platform::ReadySignal &ready);
    // Waits until the viewer just started says it is ready and links to it; true once
    // linked. A viewer that does not say so is asked again at intervals.
    bool waitForStartedViewer(platform::ReadySignal &ready, qint64 pid,
                              const QDeadlineTimer &linkDeadline);
    // The process id of the viewer the link is open to; -1 without a link.
    qint64 linkedViewer() const;
    // After an execute: whether the command left a viewer this link started hidden
    // or shown, or ended it.
    void noteViewer(const QString &command, int result);

    platform::DdeClient *client_; // child of this object
    std::chrono::milliseconds startWait_{5000};
    // The deadline of the command under way (OneTimeout), forever without one.
    QDeadlineTimer commandDeadline_{QDeadlineTimer::Forever};
    // The viewers this link started, by process id: true while hidden.
    std::map<qint64, bool> started_;
    bool startedForSend_ = false;
};

// A path as a command argument: between double quotes, a quote inside written twice.
QString quotePath(const QString &path);
// The saved bitmap in the Windows directory.
QString savedBitmapPath(const QString &windowsDir);
// "[IconQP(ON)][FileOpenEx("path",R)][FileSaveEx("WindowsDir/Qp_saved.bmp",ON,ON)]"
QString wallpaperCommand(const QString &path, const QString &rotation, const QString &windowsDir);
// "[IconQP(OFF)][FileOpenEx("path",R)]"
QString viewEntryCommand(const QString &path, const QString &rotation);
// "[IconQP(OFF)][FileOpen("path")]"
QString viewFileCommand(const QString &path);

} // namespace changer
