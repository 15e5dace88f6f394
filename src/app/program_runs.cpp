#include "app/program_runs.h"

#include "platform/autostart.h"
#include "platform/install_paths.h"
#include "platform/instance_link.h"
#include "platform/system_language.h"
#include "window/form1.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cstdio>

namespace app {

namespace {

using namespace std::chrono_literals;

// How long a start or a command waits for an instance that holds its folder but does
// not answer yet (it is still starting).
constexpr auto kStartingInstanceWait = 30s;

void say(std::FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

// Moves into the per-user folder when asked to; false when it cannot be made.
bool enterFolder(const CommandLine &line)
{
    if (!line.userFolder)
        return true;
    const QString folder = platform::userFilesFolder();
    if (QDir().mkpath(folder) && QDir::setCurrent(folder))
        return true;
    say(stderr, QStringLiteral("kaleidon: ﾌｫﾙﾀﾞ %1 を使えません。").arg(folder));
    return false;
}

// Sends a command to the folder's instance; while its lock is held by an instance that
// does not answer yet, tries again until it answers or the wait is over.
platform::InstanceReply askInstance(const QString &folder, const QString &command,
                                    std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(kStartingInstanceWait);
    for (;;) {
        platform::InstanceReply reply = platform::sendToInstance(folder, command, timeout);
        if (reply.status != platform::InstanceReply::Status::NoInstance
            || !platform::instanceLockHeld(folder) || deadline.hasExpired())
            return reply;
        QThread::msleep(100);
    }
}

enum class Claim { Ours, OtherShown, Failed };

// Makes this process the folder's instance, or has the one running there open its window.
Claim claimFolder(platform::InstanceLock &lock, const QString &folder)
{
    const QDeadlineTimer deadline(kStartingInstanceWait);
    QString reason;
    for (;;) {
        QString error;
        switch (lock.tryAcquire(&error)) {
        case platform::InstanceLock::Claim::Acquired:
            return Claim::Ours;
        case platform::InstanceLock::Claim::Unavailable:
            // Without a lock the program runs as it always did.
            say(stderr,
                QStringLiteral("kaleidon: ほかの起動からはこの Kaleidon が見つかりません（%1）。")
                        .arg(error));
            return Claim::Ours;
        case platform::InstanceLock::Claim::HeldElsewhere:
            break;
        }
        const platform::InstanceReply reply = platform::sendToInstance(
                folder, platform::instanceCommandText(platform::InstanceCommand::Show), 10s);
        if (reply.status == platform::InstanceReply::Status::Done)
            return Claim::OtherShown;
        reason = reply.reason;
        if (deadline.hasExpired()) {
            say(stderr,
                QStringLiteral("kaleidon: %1 で Kaleidon が動いていますが、応答がありません"
                               "（%2）。")
                        .arg(QDir::toNativeSeparators(folder), reason));
            return Claim::Failed;
        }
        QThread::msleep(100);
    }
}

} // namespace

int runProgram(int &argc, char **argv, const CommandLine &line)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kaleidon"));
    if (!enterFolder(line))
        return 1;
    const QString folder = QDir::currentPath();
    platform::InstanceLock lock(folder);
    switch (claimFolder(lock, folder)) {
    case Claim::OtherShown:
        say(stdout,
            QStringLiteral("%1 で Kaleidon がすでに動いています。そのｳｨﾝﾄﾞｳを開きました。")
                    .arg(QDir::toNativeSeparators(folder)));
        return 0;
    case Claim::Failed:
        return 1;
    case Claim::Ours:
        break;
    }
    platform::loadSystemLanguage(app);
    // The program lives in the tray: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    window::Form1 form;
    form.Form_Load();
    QString error;
    if (!form.listenForInstances(&error))
        say(stderr,
            QStringLiteral("kaleidon: ほかの起動やｺﾏﾝﾄﾞからはこの Kaleidon が見つかりません"
                           "（%1）。")
                    .arg(error));
    return QApplication::exec();
}

int runInstanceCommand(int &argc, char **argv, const CommandLine &line)
{
    QCoreApplication app(argc, argv);
    QString command;
    // A quit may wait on the save prompt, which waits on the user.
    std::chrono::milliseconds timeout = 60s;
    switch (line.action) {
    case Action::Next:
        command = platform::instanceCommandText(platform::InstanceCommand::Next);
        break;
    case Action::Previous:
        command = platform::instanceCommandText(platform::InstanceCommand::Previous);
        break;
    case Action::Show:
        command = platform::instanceCommandText(platform::InstanceCommand::Show);
        break;
    default:
        command = platform::instanceCommandText(platform::InstanceCommand::Quit);
        timeout = 30min;
        break;
    }
    const QString option = optionName(line.action);
    QStringList folders{line.userFolder ? platform::userFilesFolder() : QDir::currentPath()};
    if (!line.userFolder)
        folders << platform::userFilesFolder();
    for (const QString &folder : folders) {
        const platform::InstanceReply reply = askInstance(folder, command, timeout);
        if (reply.status == platform::InstanceReply::Status::Done)
            return 0;
        if (reply.status == platform::InstanceReply::Status::Failed) {
            say(stderr,
                QStringLiteral("kaleidon: %1 が失敗しました: %2").arg(option, reply.reason));
            return 1;
        }
    }
    say(stderr,
        QStringLiteral("kaleidon: %1: このﾕｰｻﾞｰの Kaleidon が動いていません（%2）。")
                .arg(option, folders.join(QStringLiteral("、"))));
    return 1;
}

int runVersion(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const auto orMissing = [](const QString &path) {
        return path.isEmpty() ? QStringLiteral("見つかりません") : path;
    };
    say(stdout,
        QStringLiteral("Kaleidon %1\nﾋﾞｭｰｱ: %2\nﾍﾙﾌﾟﾌｧｲﾙ: %3")
                .arg(QStringLiteral(KALEIDON_VERSION),
                     orMissing(platform::findHelperProgram(dir, QStringLiteral("qp"))),
                     orMissing(platform::findDataFile(dir, QStringLiteral("Kaleidon.HLP")))));
    return 0;
}

int runAutostart(int &argc, char **argv, const CommandLine &line)
{
    QCoreApplication app(argc, argv);
    QString error;
    if (!platform::setAutostart(line.autostartOn, QCoreApplication::applicationFilePath(),
                                &error)) {
        say(stderr, QStringLiteral("kaleidon: %1").arg(error));
        return 1;
    }
    say(stdout,
        line.autostartOn ? QStringLiteral("ﾛｸﾞｲﾝ時に Kaleidon を起動します（%1）。")
                                   .arg(platform::autostartFile())
                         : QStringLiteral("ﾛｸﾞｲﾝ時に Kaleidon を起動しません。"));
    return 0;
}

} // namespace app
