#pragma once

#include <QObject>
#include <functional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core
namespace shell {
class BusyIndicator;
class StatusHelp;
} // namespace shell
namespace list {
class ListFile;
class ListSelection;
} // namespace list

namespace changer {

class WallpaperApplication;

// The automatic change: Timer1 counts minutes or seconds and every IntervalCount
// units makes the next entry the wallpaper; also the options that steer it and
// the countdown line of the tray menu.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        core::MainState &state;
        core::Form1Controls &controls;
        shell::BusyIndicator &busy;
        shell::StatusHelp &help;
        list::ListFile &listFile;
        list::ListSelection &selection;
        WallpaperApplication &wallpaper;
    };

    explicit Scheduler(const Parts &parts);

    // Connects the timer, the option controls and both option menus.
    void attach();
    // Unloads the main window (the 999-minute quit).
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    void Timer1_Timer();
    // Any command's "next wallpaper now".
    void changeNow();
    // The picture the last change could not show; empty when it was shown.
    QString lastChangeFailure() const { return lastChangeFailure_; }
    void ArmTimer();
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
    void changeWallpaper();
    void chooseNextEntry();

    Parts p_;
    std::function<void()> quit_;
    QString lastChangeFailure_;
};

} // namespace changer
