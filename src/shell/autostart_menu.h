#pragma once

namespace core {
struct Form1Controls;
}

namespace shell {

// "ﾛｸﾞｲﾝ時に起動" in "ｵﾌﾟｼｮﾝ": its tick shows whether the autostart entry exists.
void RefreshAutostartCheck(core::Form1Controls &c);

// Writes the autostart entry for this program, or removes it; a failure is told in a
// message box and the tick follows the file as it is.
void mnuAutostart_Click(core::Form1Controls &c);

} // namespace shell
