#include "support/viewer_probe.h"

#include "platform/dde_folder.h"
#include "platform/dde_frame.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <algorithm>
#include <csignal>

namespace testing_support {

namespace {

bool processAlive(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Sends one message on a raw link and returns the answer, empty on failure.
QString transact(QLocalSocket &socket, const QString &message)
{
    const std::optional<QByteArray> frame = platform::encodeDdeFrame(message);
    if (!frame)
        return {};
    socket.write(*frame);
    if (!socket.waitForBytesWritten(5000))
        return {};
    platform::DdeFrameReader reader;
    QString answer;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (reader.next(&answer) == platform::DdeFrameReader::Status::Message)
            return answer;
        if (!socket.waitForReadyRead(200) && socket.state() != QLocalSocket::ConnectedState)
            return {};
        reader.append(socket.readAll());
    }
    return {};
}

} // namespace

QList<qint64> runningViewers()
{
    QList<qint64> pids;
    const QDir folder(platform::ddeFolder());
    for (const QString &name : folder.entryList({QStringLiteral("QP.*")}, QDir::System)) {
        const qint64 pid = platform::ddeSocketPid(name, QStringLiteral("QP"));
        if (processAlive(pid))
            pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

QRgb viewerPictureCentre(qint64 pid, const QString &savePath)
{
    QLocalSocket socket;
    socket.connectToServer(
            platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), pid));
    if (!socket.waitForConnected(5000))
        return 0;
    if (transact(socket, QStringLiteral("INITIATE QP|System")) != QLatin1String("ACK"))
        return 0;
    QFile::remove(savePath);
    QString quoted = savePath;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (transact(socket, QStringLiteral("EXECUTE [FileSaveEx(\"%1\",ON,ON)]").arg(quoted))
        != QLatin1String("ACK"))
        return 0;
    const QImage saved(savePath);
    return saved.isNull() ? 0 : saved.pixel(saved.rect().center());
}

} // namespace testing_support
