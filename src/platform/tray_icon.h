#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace platform {

// Mouse message numbers of the notification-area callback.
enum TrayMessage : int {
    WM_MOUSEMOVE = 512,
    WM_LBUTTONDOWN = 513,
    WM_LBUTTONUP = 514,
    WM_LBUTTONDBLCLK = 515,
    WM_RBUTTONDOWN = 516,
    WM_RBUTTONUP = 517,
    WM_RBUTTONDBLCLK = 518,
};

class TrayFallbackWindow;

// The notification-area icon. Where a tray exists it is a system tray icon;
// without one, a small always-on-top tool window in the screen's bottom-right
// corner stands in, so a hidden program always stays reachable. Either way the
// callback receives the mouse message numbers.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(int message)>;

    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // What the stand-in window shows below the tip in its tooltip (what it is, what its
    // clicks do); set before add(). A tray's own icon has the tip alone.
    void setFallbackHelp(const QString &help) { fallbackHelp_ = help; }
    // Adds the icon with its tip (NIM_ADD). Returns false when it could not be shown.
    bool add(const QIcon &icon, const QString &tip);
    // Removes the icon (NIM_DELETE). Asked from within the icon's own mouse message
    // (its menu's quit entry), the icon goes once that event is over; isShown() is
    // false at once.
    void remove();
    bool isShown() const;
    bool usesFallbackWindow() const { return fallback_ != nullptr; }
    // Answers, when the host opens the menu, whether it may act this time.
    using MenuOpening = std::function<bool()>;

    // The menu for hosts that show an icon's menu themselves (StatusNotifierItem
    // hosts); set before add(). Other hosts report a right press instead.
    // Such a host opens the menu whenever the user asks, so opening is asked each
    // time: when it says no, every entry stays disabled until the menu has closed.
    // closed runs when a menu that could act has closed, after its chosen entry.
    void setHostMenu(QMenu *menu, MenuOpening opening, std::function<void()> closed);
    // Whether the host shows the menu itself for this icon. add() finds it out;
    // tests, where no such host runs, say so here.
    bool hostShowsMenu() const { return hostShowsMenu_; }
    void setHostShowsMenu(bool shows) { hostShowsMenu_ = shows; }
    QString tip() const { return tip_; }

    void deliver(int message);

private:
    void hostMenuOpening();
    void hostMenuClosing();
    // Disables every enabled entry of the host menu and its submenus, noting them.
    void mute(QMenu *menu);
    void unmute();
    void retire(QObject *object);

    Callback callback_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<TrayFallbackWindow> fallback_;
    // Removed icons waiting for their deletion; the rest go with this object.
    QList<QPointer<QObject>> retired_;
    // How many mouse messages are being delivered (a menu may be open inside one).
    int delivering_ = 0;
    QString tip_;
    QString fallbackHelp_;
    QMenu *hostMenu_ = nullptr;
    MenuOpening hostMenuOpening_;
    std::function<void()> hostMenuClosed_;
    bool hostShowsMenu_ = false;
    bool muted_ = false;
    int openings_ = 0;
    QList<QPointer<QAction>> mutedEntries_;
};

} // namespace platform
