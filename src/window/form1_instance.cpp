// The running program answering other starts and the command line.
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "list/wallpaper_list_model.h"
#include "platform/dde_server.h"
#include "platform/instance_link.h"
#include "platform/window_manager.h"
#include "shell/busy_indicator.h"
#include "shell/tray_handler.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>

namespace window {

namespace {

using namespace std::chrono_literals;

// How long a window manager may take to put the opened window on the screen.
constexpr auto kWindowManagerWait = 5s;

} // namespace

bool Form1::listenForInstances(QString *error)
{
    instanceServer_ = std::make_unique<platform::DdeServer>(
            QString::fromLatin1(platform::kInstanceApplication),
            platform::instanceTopic(QDir::currentPath()));
    instanceServer_->setExecuteHandler(
            [this](const QString &command) { return answerInstance(command); });
    // A quit goes before the changes waiting for their turn, which then hear it.
    instanceServer_->setUrgentCommands(
            platform::instanceCommandText(platform::InstanceCommand::Quit));
    return instanceServer_->listen(error);
}

// The reasons go to the command line, which prints them as they are: in Japanese.
platform::DdeOutcome Form1::answerInstance(const QString &command)
{
    using platform::DdeOutcome;
    if (unloading_ || unloaded_)
        return DdeOutcome::failure(QStringLiteral("Kaleidon は終了するところです。"));
    const std::optional<platform::InstanceCommand> known = platform::instanceCommand(command);
    if (!known)
        return DdeOutcome::failure(
                QStringLiteral("「%1」は知らないｺﾏﾝﾄﾞです。").arg(command.left(100)));
    if (*known == platform::InstanceCommand::Show) {
        trayHandler_->mnuSizeNormal_Click();
        if (!platform::waitUntilViewable(*this, kWindowManagerWait))
            return DdeOutcome::failure(
                    QStringLiteral("ｳｨﾝﾄﾞｳﾏﾈｰｼﾞｬがｳｨﾝﾄﾞｳを表示しませんでした。"));
        return DdeOutcome::success();
    }
    // As the menus: nothing else runs while a question waits or a long operation runs.
    if (QApplication::activeModalWidget())
        return DdeOutcome::failure(QStringLiteral("Kaleidon が質問への答えを待っています。"));
    if (busy_->ProgressBarVisible(99))
        return DdeOutcome::failure(QStringLiteral("Kaleidon はほかの操作の途中です。"));
    if (*known == platform::InstanceCommand::Quit) {
        if (!close())
            return DdeOutcome::failure(QStringLiteral("終了は取り消されました。"));
        return DdeOutcome::success();
    }
    if (controls_.listModel->rowCount() == 0)
        return DdeOutcome::failure(QStringLiteral("壁紙ﾘｽﾄが空です。"));
    if (*known == platform::InstanceCommand::Next)
        scheduler_->changeNow();
    else if (!scheduler_->previousWallpaper())
        return DdeOutcome::failure(QStringLiteral("この起動で戻れる前の壁紙はありません。"));
    const QString failed = scheduler_->lastChangeFailure();
    if (!failed.isEmpty())
        return DdeOutcome::failure(
                QStringLiteral("ﾋﾞｭｰｱが %1 を表示できませんでした。").arg(failed));
    if (!wallpaper_->desktopTookLastChange())
        return DdeOutcome::failure(QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟが新しい壁紙を受け付けませんでした。"));
    return DdeOutcome::success();
}

} // namespace window
