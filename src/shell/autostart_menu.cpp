#include "shell/autostart_menu.h"

#include "core/form1_controls.h"
#include "platform/autostart.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>

namespace shell {

void RefreshAutostartCheck(core::Form1Controls &c)
{
    c.mnuAutostart->setChecked(platform::autostartEnabled());
}

void mnuAutostart_Click(core::Form1Controls &c)
{
    const bool on = !platform::autostartEnabled();
    QString error;
    if (!platform::setAutostart(on, QCoreApplication::applicationFilePath(), &error))
        c.dialogs->warning(c.Form1, QStringLiteral("Kaleidon"),
                           QStringLiteral("ﾛｸﾞｲﾝ時の起動を設定できませんでした。\n") + error);
    RefreshAutostartCheck(c);
}

} // namespace shell
