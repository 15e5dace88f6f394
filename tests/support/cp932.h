#pragma once

#include <QByteArray>
#include <QString>

namespace testing_support {

// The text as CP932 (Shift JIS) bytes, the encoding of the old lists the program still
// reads; encoded through iconv, apart from the program's own decoder.
QByteArray toCp932(const QString &text);

} // namespace testing_support
