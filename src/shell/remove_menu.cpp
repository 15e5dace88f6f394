#include "shell/remove_menu.h"

#include "core/form1_controls.h"
#include "core/main_state.h"

#include <QAction>

namespace shell {

void SetRemoveMenu(core::Form1Controls &controls, core::MainState &state,
                   const std::optional<QString> &fileName)
{
    if (fileName)
        controls.mnuCommand2->setText(*fileName + QStringLiteral("をﾘｽﾄからはずす"));
    else
        controls.mnuRemoveItemButton->setVisible(false);
    controls.mnuCommand2->setVisible(fileName.has_value());
    controls.mnuTrayHighfun4->setVisible(fileName.has_value());
    state.RemoveMenuShown = fileName.has_value();
}

} // namespace shell
