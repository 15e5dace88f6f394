#include "support/session_bus_call.h"

#include <QProcess>

namespace testing_support {

QString sessionBusCall(const QString &destination, const QString &path, const QString &method,
                       const QStringList &arguments)
{
    QProcess gdbus;
    gdbus.setStandardErrorFile(QProcess::nullDevice());
    gdbus.start(QStringLiteral("gdbus"),
                QStringList{QStringLiteral("call"), QStringLiteral("--session"),
                            QStringLiteral("--dest"), destination, QStringLiteral("--object-path"),
                            path, QStringLiteral("--method"), method}
                        + arguments);
    if (!gdbus.waitForFinished(30000)) {
        gdbus.kill();
        gdbus.waitForFinished();
        return {};
    }
    if (gdbus.exitStatus() != QProcess::NormalExit || gdbus.exitCode() != 0)
        return {};
    return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
}

} // namespace testing_support
