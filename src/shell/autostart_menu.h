#pragma once

class QAction;
class QWidget;

namespace platform {
class Dialogs;
}

namespace shell {

// "ﾛｸﾞｲﾝ時に起動" in "ｵﾌﾟｼｮﾝ": its tick shows whether the autostart entry exists.
void RefreshAutostartCheck(QAction *mnuAutostart);

// Writes the autostart entry for this program, or removes it; a failure is told in a
// message box and the tick follows the file as it is.
void mnuAutostart_Click(QAction *mnuAutostart, QWidget *window, platform::Dialogs &dialogs);

} // namespace shell
