#include "shell/remove_menu.h"

#include "core/main_state.h"

#include <QAction>

namespace shell {

RemoveMenu::RemoveMenu(core::MainState &state, const Entries &entries)
    : state_(state), entries_(entries)
{ }

void RemoveMenu::SetRemoveMenu(const std::optional<QString> &fileName)
{
    if (fileName)
        entries_.mnuCommand2->setText(*fileName + QStringLiteral("をﾘｽﾄからはずす"));
    else
        entries_.mnuRemoveItemButton->setVisible(false);
    entries_.mnuCommand2->setVisible(fileName.has_value());
    entries_.mnuTrayHighfun4->setVisible(fileName.has_value());
    state_.RemoveMenuShown = fileName.has_value();
}

} // namespace shell
