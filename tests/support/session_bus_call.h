#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

// A method called over the session bus with gdbus; its printed answer, trimmed, or empty
// when the call failed or took over 30 s. Errors are not shown: callers repeat the call
// while a desktop starts up.
QString sessionBusCall(const QString &destination, const QString &path, const QString &method,
                       const QStringList &arguments);

} // namespace testing_support
