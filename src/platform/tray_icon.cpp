#include "platform/tray_icon.h"

#include "platform/tray_fallback_window.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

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

TrayIcon::~TrayIcon()
{
    remove();
    for (const QPointer<QObject> &object : std::as_const(retired_))
        delete object.data();
}

void TrayIcon::setHostMenu(QMenu *menu, MenuOpening opening, std::function<void()> closed)
{
    hostMenu_ = menu;
    hostMenuOpening_ = std::move(opening);
    hostMenuClosed_ = std::move(closed);
    connect(menu, &QMenu::aboutToShow, this, &TrayIcon::hostMenuOpening);
    connect(menu, &QMenu::aboutToHide, this, &TrayIcon::hostMenuClosing);
}

void TrayIcon::hostMenuOpening()
{
    // Our own pop-up of the menu goes through the callback's right press instead.
    if (!hostShowsMenu_)
        return;
    ++openings_;
    // A host that never said the last muted menu had closed.
    unmute();
    if (hostMenuOpening_ && !hostMenuOpening_()) {
        muted_ = true;
        mute(hostMenu_);
    }
}

void TrayIcon::hostMenuClosing()
{
    if (!hostShowsMenu_)
        return;
    // The host's choice of an entry reaches it as a queued trigger: wait until it
    // has run, still disabled when the menu was muted. An opening in between has
    // decided afresh.
    QTimer::singleShot(0, this, [this, opening = openings_] {
        if (opening != openings_)
            return;
        if (muted_)
            unmute();
        else if (hostMenuClosed_)
            hostMenuClosed_();
    });
}

void TrayIcon::mute(QMenu *menu)
{
    for (QAction *entry : menu->actions()) {
        if (entry->isEnabled()) {
            entry->setEnabled(false);
            mutedEntries_.append(entry);
        }
        if (auto *submenu = entry->menu<QMenu *>())
            mute(submenu);
    }
}

void TrayIcon::unmute()
{
    for (const QPointer<QAction> &entry : std::as_const(mutedEntries_))
        if (entry)
            entry->setEnabled(true);
    mutedEntries_.clear();
    muted_ = false;
}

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
    fallback_ = std::make_unique<TrayFallbackWindow>(icon, tip, fallbackHelp_,
                                                     [this](int message) { deliver(message); });
    fallback_->show();
    return true;
}

void TrayIcon::remove()
{
    if (fallback_)
        fallback_->hide();
    if (delivering_ == 0) {
        if (tray_)
            tray_->hide();
        tray_.reset();
        fallback_.reset();
        return;
    }
    // The event being handled belongs to the icon, and hiding a system tray icon
    // destroys the widget that receives it: both wait until that event is over.
    if (tray_)
        retire(tray_.release());
    if (fallback_)
        retire(fallback_.release());
}

void TrayIcon::retire(QObject *object)
{
    retired_.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
    object->deleteLater();
    retired_.append(object);
}

bool TrayIcon::isShown() const
{
    return (tray_ && tray_->isVisible()) || (fallback_ && fallback_->isVisible());
}

void TrayIcon::deliver(int message)
{
    if (!callback_)
        return;
    ++delivering_;
    callback_(message);
    --delivering_;
}

} // namespace platform
