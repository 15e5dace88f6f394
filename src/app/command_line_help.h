#pragma once

#include <QString>

namespace app {

// Both are made from the table of options (commandLineOptions()) and the same prose, so
// they cannot drift apart.

// The text of --help, in Japanese, in lines of at most 80 terminal columns.
QString usageText();

// The manual page kaleidon.1 (man(7) source): Japanese, then the same in English.
QString manualPage();

} // namespace app
