// Start-up: the main window's Load event.
#include "changer/picture_commands.h"
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "core/module1.h"
#include "list/file_pane.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/desktop/session.h"
#include "platform/dialogs.h"
#include "platform/install_paths.h"
#include "platform/picture_extensions.h"
#include "platform/registry_store.h"
#include "platform/tray_icon.h"
#include "platform/windows_directory.h"
#include "position/position_command.h"
#include "shell/app_icon.h"
#include "shell/busy_flag.h"
#include "shell/busy_indicator.h"
#include "shell/compact_mode.h"
#include "shell/label_text.h"
#include "shell/remove_menu.h"
#include "shell/status_help.h"
#include "shell/tray_absence.h"
#include "window/form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QRadioButton>

namespace window {

namespace {

constexpr char kTrayTip[] = "Kaleidon ver1.65";

// The help file beside the program, then in the installed data folder, else the bare name.
QString findHelpFile()
{
    const QString name = QStringLiteral("Kaleidon.HLP");
    const QString found = platform::findDataFile(QCoreApplication::applicationDirPath(), name);
    return found.isEmpty() ? name : found;
}

QString thanksText()
{
    return QStringLiteral("Kaleidon をご使用いただき、ありがとうございます。\n"
                          "今回で 100 回目の起動になりました。\n\n"
                          "よろしければ、ひとことでもご感想を作者までメールでお寄せください。\n"
                          "（宛先: Kaleidon 作者 <kaleidon-author@example.invalid>）\n\n"
                          "メールを送られない方にも、機能を制限したりすることは一切ありません。\n"
                          "これからもよろしくお願いします。　＼(^o^)／");
}

} // namespace

void Form1::Form_Load()
{
    core::MainState &s = state_;
    Form1Controls &c = controls_;

    s.AppDir = core::WithSlash(QDir::currentPath());
    s.ProgressLeft = 5880;
    s.ProgressTop = 6360;
    s.ProgressWidth = 2175;
    s.ProgressHeight = 255;
    busy_->BeginBusy(QString(), 100);
    s.WindowsDir = platform::windowsDirectory();
    s.HelpFile = findHelpFile();

    const QString counterPath = s.AppDir + QStringLiteral("Kaleidon_LoadCount.txt");
    s.IniPath = s.AppDir + QStringLiteral("Kaleidon.ini");
    listFile_->setListFilePath(s.AppDir + QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"));
    s.DesktopKey = QStringLiteral("Control Panel\\desktop");

    // The counter stops at the largest 16-bit value.
    const int16_t previous = core::ReadCount(counterPath);
    s.LaunchCount = previous < INT16_MAX ? static_cast<int16_t>(previous + 1) : int16_t{INT16_MAX};
    core::WriteCount(counterPath, s.LaunchCount);

    // The bar shows, but the start-up's own changes to the controls run their handlers.
    shell::setBusy(s, false);

    compactMode_->showNormalMenus();

    s.OrigTileWallpaper = core::RegReadString(platform::HKEY_CURRENT_USER, s.DesktopKey,
                                              QStringLiteral("TileWallpaper"));
    s.OrigWallpaper = core::RegReadString(platform::HKEY_CURRENT_USER, s.DesktopKey,
                                          QStringLiteral("Wallpaper"));
    // Keeps what the desktop shows before Kaleidon's first change; problems with the
    // desktop go to the status line after the command that met them.
    desktop_ = std::make_unique<platform::DesktopSession>();
    connect(
            desktop_.get(), &platform::DesktopSession::problem, controls_.Label2,
            [this](const QString &problem) { shell::setLabelText(*controls_.Label2, problem); },
            Qt::QueuedConnection);

    s.Random.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));

    c.Combo1->addItems({QStringLiteral("分で切り替え"), QStringLiteral("秒で切り替え")});
    c.Combo2->addItems({platform::picturePattern(), QStringLiteral("*.*")});

    setWindowIcon(shell::appIcon());
    tray_->setFallbackHelp(shell::trayFallbackHelp());
    tray_->add(shell::appIcon(), QString::fromLatin1(kTrayTip));

    removeMenu_->SetRemoveMenu(std::nullopt);

    IniInput(s.IniPath);
    filePane_->applyVisibility();
    filePane_->attach(QDir::currentPath());

    int16_t d = 0;
    changeAtStartup(d);
    scheduler_->startCounting();

    if (c.listModel->rowCount() > 0)
        c.listModel->remove(0);

    setWindowTitle(QStringLiteral("Kaleidon ") + core::FilePart(s.ListFilePath));
    listFile_->ListInput(s.ListFilePath);

    const int count = c.listModel->rowCount();
    if (count == 0) {
        removeMenu_->SetRemoveMenu(std::nullopt);
    } else {
        // The reader selected the entry at SelFirst; only entry d stays selected.
        c.listSelection->select(c.listModel->index(s.SelFirst), QItemSelectionModel::Deselect);
        // A negative INDEX from the settings file names no entry either.
        if (d < 0 || d > count - 1)
            d = 0;
        selection_->setRange(d, d);
        {
            // Choosing the entry by program is not a click in the list.
            const shell::BusyHold busy(s, true);
            c.listSelection->setCurrentIndex(c.listModel->index(d), QItemSelectionModel::Select);
        }
        selection_->setCurrentShown(true);
        if (c.Check2->isChecked()) {
            selection_->CheckNowPrintedListIndex();
            const QString name = core::FilePart(listFile_->GetListEntry(s.SelFirst));
            setWindowTitle(name + QStringLiteral(" - ") + windowTitle());
            removeMenu_->SetRemoveMenu(name);
        }
    }

    // The position dialog is loaded now and kept for every opening.
    position_->Load();
    busy_->EndBusy();

    if (s.LaunchCount == 100)
        dialogs_->information(this, QStringLiteral("THANK YOU about using Kaleidon"), thanksText());

    statusHelp_->start();
    // Without a notification area, the first start says how to reach Kaleidon.
    if (tray_->usesFallbackWindow()) {
        platform::RegistryStore registry;
        if (shell::takeTrayAbsenceNotice(registry))
            shell::setLabelText(*c.Label2, shell::trayAbsenceNotice());
    }
}

void Form1::changeAtStartup(int16_t &d)
{
    core::MainState &s = state_;
    if (!controls_.Check2->isChecked())
        return;
    d = s.SelFirst;
    selection_->setRange(0, 0);
    if (controls_.Option2[0]->isChecked() && QFileInfo::exists(wallpaper_->savedBitmapPath())) {
        QString command = QStringLiteral("[ChangeWall]");
        wallpaper_->QPCommand(command);
    } else {
        scheduler_->changeNow();
    }
}

} // namespace window
