#pragma once

#include <QString>

namespace shell {

// Gives a control the program's name for it and the name screen readers say, so UI
// automation and assistive tools find it; returns the control.
template<typename W>
W *named(W *w, const QString &name, const QString &accessibleName)
{
    w->setObjectName(name);
    w->setAccessibleName(accessibleName);
    return w;
}

} // namespace shell
