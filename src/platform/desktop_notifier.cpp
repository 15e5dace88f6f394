#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The installed icon's name, and the desktop entry's id (its file name less ".desktop").
const QString kIconName = QStringLiteral("kaleidon");
const QString kDesktopEntry = QStringLiteral("io.github.kaleidon.Kaleidon");
// The server's own time before the notice goes.
constexpr int kServerTimeout = -1;
constexpr uchar kNormalUrgency = 1;

// The server's capabilities say bodies are read as markup.
bool readsBodyMarkup(const QStringList &capabilities)
{
    return capabilities.contains(QStringLiteral("body-markup"));
}

} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) { }

void DesktopNotifier::notify(const QString &summary, const QString &body)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    if (markup_ == Markup::Read || markup_ == Markup::Plain) {
        send(summary, body);
        return;
    }
    waiting_.emplace_back(summary, body);
    if (markup_ == Markup::Unknown)
        askCapabilities();
}

void DesktopNotifier::askCapabilities()
{
    markup_ = Markup::Asking;
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("GetCapabilities"));
    auto *watcher
            = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *answered) {
                answered->deleteLater();
                const QDBusPendingReply<QStringList> reply = *answered;
                const auto waiting = std::exchange(waiting_, {});
                // No server: the notices go, and the next one asks again.
                if (reply.isError()) {
                    markup_ = Markup::Unknown;
                    return;
                }
                markup_ = readsBodyMarkup(reply.value()) ? Markup::Read : Markup::Plain;
                for (const auto &[summary, body] : waiting)
                    send(summary, body);
            });
}

void DesktopNotifier::send(const QString &summary, const QString &body)
{
    QDBusMessage call
            = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kNormalUrgency));
    call << QStringLiteral("Kaleidon") << 0U << kIconName << summary
         << (markup_ == Markup::Read ? body.toHtmlEscaped() : body) << QStringList() << hints
         << kServerTimeout;
    // The answer (the notice's number) is not needed: nothing waits for it.
    QDBusConnection::sessionBus().asyncCall(call);
}

} // namespace platform
