#pragma once

#include <QIcon>

namespace shell {

// The program's icon, drawn rather than loaded so it needs no file.
QIcon appIcon();

} // namespace shell
