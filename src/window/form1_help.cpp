// The menu "ﾍﾙﾌﾟ": the help file at its contents or its search, and the version dialog.
#include "platform/dialogs.h"
#include "platform/help_window.h"
#include "shell/version_dialog.h"
#include "window/form1.h"

namespace window {

void Form1::showHelp(int command)
{
    if (!help_->WinHelpA(this, state_.HelpFile, command))
        dialogs_->warning(this, QStringLiteral("Kaleidon"),
                          QStringLiteral("ヘルプファイル %1 を開けません。").arg(state_.HelpFile));
}

void Form1::mnuPrintVersion_Click()
{
    shell::Form2 dialog(state_.AppDir, this);
    dialogs_->exec(dialog);
}

} // namespace window
