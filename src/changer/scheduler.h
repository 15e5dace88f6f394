#pragma once

#include "changer/change_failure_notice.h"
#include "changer/wallpaper_history.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QRadioButton;
class QTimer;

namespace core {
struct MainState;
}
namespace platform {
class DesktopNotifier;
}
namespace shell {
class BusyIndicator;
class RemoveMenu;
class StatusHelp;
} // namespace shell
namespace list {
class ListFile;
class ListSelection;
class WallpaperListModel;
} // namespace list

namespace changer {

class QpLink;
class WallpaperApplication;

// The automatic change: Timer1 counts minutes or seconds and every IntervalCount
// units makes the next entry the wallpaper; also the options that steer it and
// the countdown line of the tray menu.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    // The timer, the controls and menu entries of the options, and what a change shows.
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: its caption names the picture
        QLabel *Label2 = nullptr; // the status line
        list::WallpaperListModel *listModel = nullptr; // List1's entries
        QTimer *Timer1 = nullptr; // the change timer
        std::array<QRadioButton *, 2> Option2{}; // "手動で切り替え(&G)", timed change
        QLineEdit *Text3 = nullptr; // the interval
        QComboBox *Combo1 = nullptr; // "分で切り替え" / "秒で切り替え"
        QCheckBox *Check1 = nullptr; // "ランダム(&O)"
        QCheckBox *Check2 = nullptr; // "起動時壁紙変更(&K)"
        std::array<QAction *, 2> mnuOption2{}; // "手動で切り替え", "時間で自動切り替え"
        std::array<QAction *, 9> mnuTimerSetting{}; // "時間設定"'s intervals
        QAction *mnuCheck2 = nullptr; // "起動時壁紙変更"
        QAction *mnuCheck1 = nullptr; // "ランダム"
        QAction *mnuNotRotate = nullptr; // "方向はランダムにしない"
        QAction *mnuDisplay = nullptr; // the tray menu's countdown "あと３分で次の壁紙"
        QAction *mnuTrayCheck2 = nullptr; // the tray menu's "起動時壁紙変更"
        QAction *mnuTrayCheck1 = nullptr; // the tray menu's "ランダム"
        std::array<QAction *, 2> mnuTrayOption2{}; // the tray menu's two modes
        std::array<QAction *, 9> mnuTrayTimerSetting{}; // the tray menu's intervals
        // "前の壁紙": the compact menu bar's, the tray menu's and the list menu's
        std::array<QAction *, 3> previousWallpaper{};
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        shell::BusyIndicator &busy;
        shell::StatusHelp &help;
        shell::RemoveMenu &removeMenu;
        list::ListFile &listFile;
        list::ListSelection &selection;
        QpLink &link;
        WallpaperApplication &wallpaper;
        platform::DesktopNotifier &notifier; // tells of failed changes the status line cannot
    };

    explicit Scheduler(const Parts &parts);

    // Connects the timer, the option controls and both option menus.
    void attach();
    // Unloads the main window (the 999-minute quit).
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    void Timer1_Timer();
    // Any command's "next wallpaper now". After going back it goes forward through the
    // wallpapers of this run first, then on in the list.
    void changeNow();
    // "前の壁紙": the wallpaper before the one on the desktop, of those this run made whose
    // entries are still in the list; false when there is none.
    bool previousWallpaper();
    // A picture command made list entry row the wallpaper: it joins the history.
    void noteShown(int row);
    // The picture the last change could not show; empty when it was shown.
    QString lastChangeFailure() const { return lastChangeFailure_; }
    void ArmTimer();
    // The end of start-up: the count starts from zero, the timer is armed and the tray
    // menu's countdown set.
    void startCounting();
    void UpdateCountdown();
    void TimerSettingCheck();

    void Text3_Change();
    void Combo1_Change();
    void Option2_Click(int index);
    void mnuTrayOption2_Click(int index);
    void mnuTimerSetting_Click(int index);
    void mnuTrayTimerSetting_Click(int index);
    void Check1_Click();
    void Check2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The change step; again is a wallpaper of the history to show once more.
    void changeWallpaper(std::optional<ShownWallpaper> again = std::nullopt);
    void chooseNextEntry();
    // Makes the entry of a wallpaper shown again the current one.
    void moveToEntry(int row);
    // Tells the user of a failed change while the status line is out of sight.
    void tellOutcome(const QString &path, const std::optional<ChangeFailure> &failure);
    HistoryRowOf rowOf() const;
    // "前の壁紙" is greyed when there is nothing to go back to.
    void refreshPreviousEntries();

    Parts p_;
    std::function<void()> quit_;
    QString lastChangeFailure_;
    WallpaperHistory history_;
    ToldFailures told_;
    // Coalesces the list's changes into one refresh of "前の壁紙".
    QTimer *previousRefresh_ = nullptr; // child of this object
};

} // namespace changer
