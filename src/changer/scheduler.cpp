#include "changer/scheduler.h"

#include "changer/qp_link.h"
#include "changer/scheduler_rules.h"
#include "changer/wallpaper_application.h"
#include "core/main_state.h"
#include "core/module1.h"
#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/desktop_notifier.h"
#include "shell/busy_indicator.h"
#include "shell/label_text.h"
#include "shell/remove_menu.h"
#include "shell/status_help.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTimer>

namespace changer {

Scheduler::Scheduler(const Parts &parts) : p_(parts), previousRefresh_(new QTimer(this))
{
    previousRefresh_->setSingleShot(true);
    previousRefresh_->setInterval(0);
    connect(previousRefresh_, &QTimer::timeout, this, [this] { refreshPreviousEntries(); });
}

void Scheduler::attach()
{
    Controls &c = p_.controls;
    connect(c.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(c.Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    c.Combo1->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        connect(c.Option2[static_cast<size_t>(i)], &QRadioButton::toggled, this,
                [this, i](bool on) {
                    if (on)
                        Option2_Click(i);
                });
        connect(c.mnuOption2[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { Option2_Click(i); });
        connect(c.mnuTrayOption2[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuTrayOption2_Click(i); });
    }
    for (int i = 0; i < 9; ++i) {
        connect(c.mnuTimerSetting[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuTimerSetting_Click(i); });
        connect(c.mnuTrayTimerSetting[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuTrayTimerSetting_Click(i); });
    }
    connect(c.Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(c.Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    for (QAction *a : {c.mnuCheck1, c.mnuTrayCheck1})
        connect(a, &QAction::triggered, this, [check = c.Check1] { check->toggle(); });
    for (QAction *a : {c.mnuCheck2, c.mnuTrayCheck2})
        connect(a, &QAction::triggered, this, [check = c.Check2] { check->toggle(); });
    // Entries leaving or coming back to the list decide whether there is a way back.
    const auto refreshSoon = [this] {
        previousRefresh_->start();
    };
    connect(c.listModel, &QAbstractItemModel::rowsInserted, this, refreshSoon);
    connect(c.listModel, &QAbstractItemModel::rowsRemoved, this, refreshSoon);
    connect(c.listModel, &QAbstractItemModel::modelReset, this, refreshSoon);
    refreshPreviousEntries();
}

bool Scheduler::eventFilter(QObject *watched, QEvent *event)
{
    // A choice made in Combo1 takes effect when it gains or loses the focus.
    if (watched == p_.controls.Combo1
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Combo1_Change();
    return false;
}

void Scheduler::Timer1_Timer()
{
    core::MainState &s = p_.state;
    if (p_.controls.listModel->rowCount() == 0)
        return;
    if (s.TickCount < INT16_MAX)
        ++s.TickCount;
    if (s.TickCount >= s.IntervalCount)
        changeWallpaper();
    UpdateCountdown();
    if (s.IntervalCount == kQuitAfterChange && p_.controls.Timer1->interval() == kMinuteInterval
        && s.QuitPending && s.TickCount > 0 && quit_)
        quit_();
}

void Scheduler::changeNow()
{
    p_.state.TickCount = p_.state.IntervalCount;
    Timer1_Timer();
}

bool Scheduler::previousWallpaper()
{
    std::optional<ShownWallpaper> earlier = history_.back(rowOf());
    if (!earlier) {
        refreshPreviousEntries();
        return false;
    }
    changeWallpaper(std::move(earlier));
    UpdateCountdown();
    return true;
}

void Scheduler::noteShown(int row)
{
    history_.add({row, p_.controls.listModel->text(row).mid(1), p_.state.CurrentRotation});
    refreshPreviousEntries();
}

HistoryRowOf Scheduler::rowOf() const
{
    return [model = p_.controls.listModel](const ShownWallpaper &shown) {
        return historyRow(shown, model->rowCount(), [model](int row) { return model->text(row); });
    };
}

void Scheduler::refreshPreviousEntries()
{
    const bool back = history_.canGoBack(rowOf());
    for (QAction *a : p_.controls.previousWallpaper)
        a->setEnabled(back);
}

void Scheduler::moveToEntry(int row)
{
    const core::MainState &s = p_.state;
    const auto at = static_cast<int16_t>(row);
    // Within a selected range the walk keeps its end; otherwise the entry alone is chosen.
    if (s.SelFirst < s.SelLast && at < s.SelLast) {
        p_.selection.setRange(at, s.SelLast);
    } else {
        p_.selection.select(s.SelFirst, false);
        p_.selection.setRange(at, at);
        p_.selection.select(at, true);
    }
    p_.selection.setCurrent(at);
}

void Scheduler::chooseNextEntry()
{
    core::MainState &s = p_.state;
    p_.selection.select(s.SelFirst, false);
    NextEntryInput in;
    in.selFirst = s.SelFirst;
    in.selLast = s.SelLast;
    in.count = p_.controls.listModel->rowCount();
    in.random = p_.controls.Check1->isChecked();
    in.selected = [this](int row) {
        return p_.selection.isSelected(row);
    };
    in.marked = [this](int row) {
        return list::isMarked(p_.controls.listModel->text(row));
    };
    in.draw = [&s] {
        return s.Random.generateDouble();
    };
    const NextEntry next = nextEntry(in);
    p_.selection.setRange(next.selFirst, next.selLast);
    if (next.select) {
        p_.selection.select(s.SelFirst, true);
        p_.selection.setCurrent(s.SelFirst);
    }
}

void Scheduler::changeWallpaper(std::optional<ShownWallpaper> again)
{
    core::MainState &s = p_.state;
    Controls &c = p_.controls;
    c.Timer1->stop();
    p_.busy.BeginBusy(QString(), 1);
    p_.selection.setActivePane(core::ActivePaneCode::List);
    // After going back, the wallpapers gone back over come again before the list goes on.
    if (!again && s.CurrentShown)
        again = history_.forward(rowOf());
    if (again)
        moveToEntry(again->row);
    else if (s.CurrentShown)
        chooseNextEntry();

    const QString path = p_.listFile.GetListEntry(s.SelFirst);
    const QString name = core::FilePart(path);
    const QString titleBefore = c.Form1->windowTitle();
    c.Form1->setWindowTitle(name + QStringLiteral(" - Kaleidon ") + core::FilePart(s.ListFilePath));
    p_.removeMenu.SetRemoveMenu(name);

    if (again && c.listModel->text(s.SelFirst).mid(1) == again->entry) {
        // Shown again as it was, turned as it was.
        p_.listFile.setCurrentRotation(again->rotation);
    } else if (c.Check1->isChecked() && s.CurrentMode == QLatin1String("TILE")
               && !c.mnuNotRotate->isChecked()) {
        const int pick = static_cast<int>(s.Random.generateDouble() * 3);
        p_.listFile.setCurrentRotation(QString(QStringLiteral("RLN").at(pick)));
    }
    std::optional<ChangeFailure> failure;
    QString viewerReason;
    if (!path.isEmpty()) {
        // The change and the viewer's exit after it wait one link timeout together.
        const QpLink::OneTimeout bound(p_.link);
        QString command = wallpaperCommand(path, s.CurrentRotation, s.WindowsDir)
                + QStringLiteral("[ChangeWall]");
        if (!p_.wallpaper.QPCommand(command)) {
            viewerReason = p_.wallpaper.lastFailure();
            failure = viewerFailure(QFileInfo::exists(path), p_.wallpaper.lastError(),
                                    viewerReason);
        } else if (!p_.wallpaper.desktopTookLastChange()) {
            failure = desktopFailure(p_.wallpaper.desktopProblem());
        }
        if (c.Timer1->interval() == kMinuteInterval) {
            QString exit = QStringLiteral("[ExitQP()]");
            p_.wallpaper.QPCommand(exit);
        }
    }
    const bool opened = !failure || failure->cause == ChangeFailureCause::DesktopRefused;
    p_.selection.setCurrent(s.SelFirst);
    p_.selection.CheckNowPrintedListIndex();
    s.LastShownIndex = s.SelFirst;
    if (s.IntervalCount == kQuitAfterChange && c.Timer1->interval() == kMinuteInterval)
        s.QuitPending = true;
    s.TickCount = 0;
    ArmTimer();
    p_.busy.EndBusy();
    p_.selection.List1_Click();
    p_.selection.setCurrentShown(true);
    lastChangeFailure_ = opened ? QString() : path;
    if (!again && !path.isEmpty() && !failure)
        history_.add({s.SelFirst, c.listModel->text(s.SelFirst).mid(1), s.CurrentRotation});
    refreshPreviousEntries();
    if (!path.isEmpty())
        tellOutcome(path, failure);
    if (!opened) {
        // The title names the picture on the desktop, which is still the one before.
        c.Form1->setWindowTitle(titleBefore);
        shell::setLabelText(*c.Label2, pictureNotOpenedText(path, viewerReason));
    }
}

void Scheduler::tellOutcome(const QString &path, const std::optional<ChangeFailure> &failure)
{
    // Hidden, or shrunk to the compact menu bar: the status line is out of sight.
    const QLabel *status = p_.controls.Label2;
    const bool seen = status->isVisible() && !status->visibleRegion().isEmpty();
    const std::optional<FailureNotice> notice = failureNotice({path, failure, seen}, told_);
    if (notice)
        p_.notifier.notify(notice->summary, notice->body);
}

void Scheduler::ArmTimer()
{
    Controls &c = p_.controls;
    if (p_.state.ShowingWindow == 0 || !c.Form1->isVisible()) {
        c.Timer1->setInterval(c.Combo1->currentIndex() == 0 ? kMinuteInterval : kSecondInterval);
        if (c.Option2[1]->isChecked()) {
            c.Timer1->stop();
            c.Timer1->start();
            return;
        }
    }
    c.Timer1->stop();
}

void Scheduler::startCounting()
{
    p_.state.TickCount = 0;
    ArmTimer();
    UpdateCountdown();
}

void Scheduler::UpdateCountdown()
{
    const core::MainState &s = p_.state;
    const Controls &c = p_.controls;
    CountdownInput in;
    in.intervalCount = s.IntervalCount;
    in.tickCount = s.TickCount;
    in.minuteInterval = c.Timer1->interval() == kMinuteInterval;
    in.quitPending = s.QuitPending;
    in.timerEnabled = c.Timer1->isActive();
    in.minutesUnit = c.Combo1->currentIndex() == 0;
    c.mnuDisplay->setText(countdownCaption(in));
}

void Scheduler::TimerSettingCheck()
{
    const Controls &c = p_.controls;
    for (size_t i = 0; i < 9; ++i) {
        c.mnuTimerSetting[i]->setChecked(false);
        c.mnuTrayTimerSetting[i]->setChecked(false);
    }
    const auto tick = static_cast<size_t>(
            timerSettingIndex(p_.state.IntervalCount, c.Combo1->currentIndex() != 0));
    c.mnuTimerSetting[tick]->setChecked(true);
    c.mnuTrayTimerSetting[tick]->setChecked(true);
}

void Scheduler::Text3_Change()
{
    core::MainState &s = p_.state;
    s.IntervalCount = core::ToInt16(core::Val(p_.controls.Text3->text()));
    s.TickCount = 0;
    TimerSettingCheck();
    s.QuitPending = false;
}

void Scheduler::Combo1_Change()
{
    Controls &c = p_.controls;
    c.Timer1->setInterval(c.Combo1->currentIndex() != 0 ? kSecondInterval : kMinuteInterval);
    TimerSettingCheck();
    p_.help.message(core::StatusHelpId::Blank);
}

void Scheduler::Option2_Click(int index)
{
    Controls &c = p_.controls;
    const auto i = static_cast<size_t>(index);
    const auto other = static_cast<size_t>(1 - index);
    c.mnuOption2[i]->setChecked(true);
    c.mnuTrayOption2[i]->setChecked(true);
    c.Option2[i]->setChecked(true);
    c.mnuOption2[other]->setChecked(false);
    c.mnuTrayOption2[other]->setChecked(false);
}

void Scheduler::mnuTrayOption2_Click(int index)
{
    Option2_Click(index);
    ArmTimer();
    UpdateCountdown();
}

void Scheduler::mnuTimerSetting_Click(int index)
{
    Controls &c = p_.controls;
    const TimerRow row = kTimerRows[static_cast<size_t>(index)];
    const QString count = QString::number(row.count);
    // Choosing the interval already set starts the count over too, though the unchanged
    // text raises no change.
    if (c.Text3->text() == count)
        Text3_Change();
    else
        c.Text3->setText(count);
    c.Combo1->setCurrentIndex(row.unitIndex);
    TimerSettingCheck();
    Option2_Click(1);
}

void Scheduler::mnuTrayTimerSetting_Click(int index)
{
    mnuTimerSetting_Click(index);
    mnuTrayOption2_Click(1);
}

void Scheduler::Check1_Click()
{
    const bool on = p_.controls.Check1->isChecked();
    p_.controls.mnuCheck1->setChecked(on);
    p_.controls.mnuTrayCheck1->setChecked(on);
    p_.help.message(core::StatusHelpId::Blank);
}

void Scheduler::Check2_Click()
{
    const bool on = p_.controls.Check2->isChecked();
    p_.controls.mnuCheck2->setChecked(on);
    p_.controls.mnuTrayCheck2->setChecked(on);
    p_.help.message(core::StatusHelpId::Blank);
}

} // namespace changer
