#include "shell/status_help.h"

#include "core/main_state.h"
#include "shell/label_text.h"

#include <QLabel>
#include <QMainWindow>

namespace shell {

StatusHelp::StatusHelp(core::MainState &state, const Controls &controls)
    : state_(state), controls_(controls)
{ }

void StatusHelp::start()
{
    state_.StatusHelpOn = true;
    state_.LastHelpIndex = core::StatusHelpId::None;
    message(core::StatusHelpId::Blank);
}

void StatusHelp::message(core::StatusHelpId messageId)
{
    if (!state_.StatusHelpOn || messageId == state_.LastHelpIndex)
        return;
    // The north-south pointer left by dragging the move buttons ends here.
    if (controls_.Form1->cursor().shape() == Qt::SizeVerCursor)
        controls_.Form1->setCursor(Qt::ArrowCursor);
    setLabelText(*controls_.Label2,
                 statusHelpText(messageId, source_ ? source_(messageId) : StatusHelpInput{}));
    state_.LastHelpIndex = messageId;
}

} // namespace shell
