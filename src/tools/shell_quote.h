#pragma once

#include <QString>

namespace tools {

// A word for a POSIX shell that stands for exactly this text: the text between
// single quotes, each "'" in it written as '\'' (close, an escaped quote, reopen).
// Nothing inside single quotes is expanded, so no name can run anything.
QString shellQuote(const QString &text);

} // namespace tools
