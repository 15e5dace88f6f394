#include "platform/tray_icon.h"

#include "platform/tray_fallback_window.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QSystemTrayIcon>

namespace platform {

namespace {

// A StatusNotifierItem host shows the icon's menu itself; the toolkit then uses it.
bool statusNotifierHostRegistered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                           QStringLiteral("/StatusNotifierWatcher"),
                           QStringLiteral("org.kde.StatusNotifierWatcher"), bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

} // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent) { }

TrayIcon::~TrayIcon() = default;

bool TrayIcon::add(const QIcon &icon, const QString &tip)
{
    remove();
    tip_ = tip;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = std::make_unique<QSystemTrayIcon>(icon);
        tray_->setToolTip(tip);
        hostShowsMenu_ = hostMenu_ && statusNotifierHostRegistered();
        if (hostShowsMenu_)
            tray_->setContextMenu(hostMenu_);
        connect(tray_.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    switch (reason) {
                    case QSystemTrayIcon::Trigger:
                        deliver(WM_LBUTTONDOWN);
                        break;
                    case QSystemTrayIcon::Context:
                        if (!hostShowsMenu_)
                            deliver(WM_RBUTTONDOWN);
                        break;
                    case QSystemTrayIcon::DoubleClick:
                        deliver(WM_LBUTTONDBLCLK);
                        break;
                    default:
                        break;
                    }
                });
        tray_->show();
        return true;
    }
    fallback_ = std::make_unique<TrayFallbackWindow>(icon, tip,
                                                     [this](int message) { deliver(message); });
    fallback_->show();
    return true;
}

void TrayIcon::remove()
{
    if (tray_)
        tray_->hide();
    tray_.reset();
    fallback_.reset();
}

bool TrayIcon::isShown() const
{
    return (tray_ && tray_->isVisible()) || (fallback_ && fallback_->isVisible());
}

void TrayIcon::deliver(int message)
{
    if (callback_)
        callback_(message);
}

} // namespace platform
