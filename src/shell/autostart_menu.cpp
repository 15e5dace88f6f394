#include "shell/autostart_menu.h"

#include "platform/autostart.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace shell {

void RefreshAutostartCheck(QAction *mnuAutostart)
{
    mnuAutostart->setChecked(platform::autostartEnabled());
}

void mnuAutostart_Click(QAction *mnuAutostart, QWidget *window, platform::Dialogs &dialogs)
{
    const bool on = !platform::autostartEnabled();
    QString error;
    if (!platform::setAutostart(on, QCoreApplication::applicationFilePath(), &error))
        dialogs.warning(window, QStringLiteral("Kaleidon"),
                        QStringLiteral("ﾛｸﾞｲﾝ時の起動を設定できませんでした。\n") + error);
    RefreshAutostartCheck(mnuAutostart);
}

} // namespace shell
