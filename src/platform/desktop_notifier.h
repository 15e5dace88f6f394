#pragma once

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

namespace platform {

// Desktop notifications: org.freedesktop.Notifications on the session bus. Nothing here
// waits for the bus: a notice is sent and its answer left to arrive, so the user interface
// never stops. Without a session bus, or with no notification server answering, nothing is
// shown and nothing is reported.
class DesktopNotifier : public QObject
{
public:
    explicit DesktopNotifier(QObject *parent = nullptr);

    // Shows a notice of the program's own: its summary, and its body as plain text
    // (escaped for a server that reads markup in bodies).
    void notify(const QString &summary, const QString &body);

private:
    enum class Markup { Unknown, Asking, Read, Plain };

    // Asks the server what it reads; the notices waiting go out with its answer.
    void askCapabilities();
    void send(const QString &summary, const QString &body);

    Markup markup_ = Markup::Unknown;
    // Notices waiting for the server's capabilities.
    std::vector<std::pair<QString, QString>> waiting_;
};

} // namespace platform
