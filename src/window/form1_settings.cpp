// The settings file: its record copied into the controls at start-up and read back
// from them at every save.
#include "changer/scheduler.h"
#include "core/module1.h"
#include "core/settings_file.h"
#include "list/list_file.h"
#include "list/recent_lists.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/help_window.h"
#include "platform/screen_metrics.h"
#include "platform/text_file.h"
#include "window/form1.h"
#include "window/subsystem_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace window {

namespace {

QString settingsErrorTitle()
{
    return QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ読み込みエラー");
}

// The file's lines after the magic line; nothing when the file cannot be read, when it
// is refused (the user is told), or when the user declines a file whose first line is
// not the magic line.
std::optional<QStringList> readSettingsLines(platform::Dialogs &dialogs, QWidget *parent,
                                             const QString &filename)
{
    platform::TextFileReader reader;
    if (!reader.open(filename, core::kSettingsFileBytes)) {
        if (reader.refused())
            dialogs.warning(parent, settingsErrorTitle(),
                            QStringLiteral("設定ﾌｧｲﾙを読み込めませんでした。\n%1")
                                    .arg(reader.errorString()));
        return std::nullopt;
    }
    if (!reader.readLineIs(core::kSettingsMagic)
        && dialogs.question(
                   parent, settingsErrorTitle(),
                   filename + QChar(13)
                           + QStringLiteral("このﾌｧｲﾙは Kaleidon "
                                            "の設定ﾌｧｲﾙではないかも知れません。読み込みを続けま"
                                            "すか？"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                != QMessageBox::Yes)
        return std::nullopt;
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    return lines;
}

} // namespace

int Form1::IniInput(const QString &Filename)
{
    Form1Controls &c = controls_;
    c.Combo1->setCurrentIndex(0);
    c.Combo2->setCurrentIndex(0);
    if (!QFileInfo::exists(Filename)) {
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        applySettings(core::defaultSettings(m.widthPixels, m.heightPixels, m.widthTwips(),
                                            m.heightTwips()));
        help_->WinHelpA(this, state_.HelpFile, platform::HELP_CONTENTS);
    } else if (const std::optional<QStringList> lines
               = readSettingsLines(*dialogs_, this, Filename)) {
        applySettings(core::parseSettings(*lines));
    } else {
        applySettings({});
    }
    scheduler_->Check1_Click();
    scheduler_->Check2_Click();
    return 0;
}

void Form1::applySettings(const core::Settings &st)
{
    Form1Controls &c = controls_;
    core::MainState &s = state_;
    if (st.timer)
        c.Text3->setText(*st.timer);
    if (st.secondsUnit) {
        c.Combo1->setCurrentIndex(*st.secondsUnit ? 1 : 0);
        scheduler_->Combo1_Change();
    }
    if (st.manualMode)
        scheduler_->Option2_Click(*st.manualMode ? 0 : 1);
    if (st.random)
        c.Check1->setChecked(*st.random);
    if (st.startChange)
        c.Check2->setChecked(*st.startChange);
    if (st.notRotate)
        c.mnuNotRotate->setChecked(*st.notRotate);
    if (st.fileVisible)
        filePane_->setFileBoxVisible(*st.fileVisible);
    c.Combo2->addItems(st.patterns);
    placeWindow(st);
    position_->setStoredPosition({st.posModeX.value_or(s.PosModeX), st.posX.value_or(s.PosX),
                                  st.posModeY.value_or(s.PosModeY), st.posY.value_or(s.PosY)});
    selection_->setRange(st.index.value_or(s.SelFirst), s.SelLast);
    listFile_->setListFilePath(st.listFile.value_or(s.ListFilePath));
    for (const QString &recent : st.recentLists)
        list::AddRecentList(recentListMenus(c), recent, s.AppDir);
    if (st.nextWallpaper && c.listModel->rowCount() == 0)
        c.listModel->append({*st.nextWallpaper});
}

void Form1::placeWindow(const core::Settings &st)
{
    // Each key moves only its own edge or size: the rest stays at the design values.
    core::MainState &s = state_;
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    QRect g = geometry();
    if (st.winLeft)
        g.moveLeft(m.toPixelsX(*st.winLeft));
    if (st.winTop)
        g.moveTop(m.toPixelsY(*st.winTop));
    if (st.winWidth)
        g.setWidth(m.toPixelsX(*st.winWidth));
    if (st.winHeight)
        g.setHeight(m.toPixelsY(*st.winHeight));
    if (st.winLeft || st.winTop || st.winWidth || st.winHeight)
        setGeometry(g);
    s.WinLeft = st.winLeft.value_or(m.toTwipsX(g.left()));
    s.WinTop = st.winTop.value_or(m.toTwipsY(g.top()));
    s.WinWidth = st.winWidth.value_or(m.toTwipsX(g.width()));
    s.WinHeight = st.winHeight.value_or(m.toTwipsY(g.height()));
}

core::Settings Form1::settingsFromControls() const
{
    const Form1Controls &c = controls_;
    const core::MainState &s = state_;
    core::Settings st;
    st.manualMode = c.Option2[0]->isChecked();
    st.timer = c.Text3->text();
    st.secondsUnit = c.Combo1->currentIndex() != 0;
    st.posModeX = s.PosModeX;
    st.posModeY = s.PosModeY;
    st.posX = s.PosX;
    st.posY = s.PosY;
    st.random = c.Check1->isChecked();
    st.startChange = c.Check2->isChecked();
    st.notRotate = c.mnuNotRotate->isChecked();
    st.fileVisible = s.FileBoxVisible;
    for (int i = 2; i < c.Combo2->count(); ++i)
        st.patterns << c.Combo2->itemText(i);
    st.winLeft = s.WinLeft;
    st.winTop = s.WinTop;
    st.winWidth = s.WinWidth;
    st.winHeight = s.WinHeight;
    st.listFile = s.ListFilePath;
    for (const QAction *slot : c.ListFileArray) {
        // Lists in the program's folder are kept by their bare names.
        QString caption = slot->text();
        if (!caption.isEmpty() && core::DirPart(caption) == s.AppDir)
            caption = core::FilePart(caption);
        st.recentLists << caption;
    }
    return st;
}

bool Form1::IniOutput(const QString &Filename)
{
    core::MainState &s = state_;
    core::Settings st = settingsFromControls();
    // The file names the entry due next; in timed mode the current entry moves on to it.
    const core::EntryDueNext due
            = core::entryDueNext(s.SelFirst, controls_.listModel->rowCount(), *st.manualMode);
    selection_->setRange(due.selFirst, s.SelLast);
    if (due.saved) {
        st.nextWallpaper = controls_.listModel->text(*due.saved);
        st.index = *due.saved;
    }

    QString error;
    if (platform::writeTextFile(Filename, core::settingsFileLines(st), platform::LineEnd::CrLf,
                                &error))
        return true;
    if (!settingsWriteFailureShown_) {
        settingsWriteFailureShown_ = true;
        dialogs_->warning(this, QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ保存エラー"),
                          QStringLiteral("設定ﾌｧｲﾙ ") + Filename
                                  + QStringLiteral(" に保存できませんでした。") + QChar(13)
                                  + error);
    }
    return false;
}

void Form1::mnuSaveSetting_Click()
{
    const bool listSaved = listFile_->ListOutput(state_.ListFilePath);
    IniOutput(state_.IniPath);
    // A list that could not be written still differs from its file.
    if (listSaved)
        listFile_->setListChanged(false);
}

} // namespace window
