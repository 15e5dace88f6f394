#pragma once

#include <QByteArray>
#include <QString>

namespace testing_support {

// The text as CP932 bytes, as lists of the original platform hold it; encoded through
// iconv, apart from the program's own decoder.
QByteArray toCp932(const QString &text);

} // namespace testing_support
