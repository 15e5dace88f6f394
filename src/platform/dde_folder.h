#pragma once

#include <QString>

namespace platform {

// The folder of the DDE server sockets: $XDG_RUNTIME_DIR/kaleidon-dde, else
// /tmp/kaleidon-dde-<uid>. Created with mode 0700 when missing. A folder that is not
// ours, not a real directory, or open to group or others is refused: the result is
// empty and error (when given) says why.
QString ddeFolder(QString *error = nullptr);

// The socket of one server instance: <folder>/<application>.<pid>.
QString ddeSocketPath(const QString &folder, const QString &application, qint64 pid);

// The process id in a socket's file name "<application>.<pid>"; -1 when the name is
// not one of that application's sockets.
qint64 ddeSocketPid(const QString &fileName, const QString &application);

} // namespace platform
