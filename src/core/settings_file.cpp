#include "core/settings_file.h"

#include "core/form1_controls.h"
#include "core/main_state.h"
#include "core/module1.h"
#include "list/wallpaper_list_model.h"
#include "platform/screen_metrics.h"
#include "platform/text_file.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr int kMaxPatterns = 10;
const QString kMagic = QStringLiteral("Kaleidon");

// Leading and trailing half-width blanks, as the original trims.
QString trimBlanks(const QString &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == u' ')
        ++begin;
    while (end > begin && line.at(end - 1) == u' ')
        --end;
    return line.mid(begin, end - begin);
}

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

bool lastIsOff(const QString &line)
{
    return line.endsWith(u'F');
}

} // namespace

SettingsFile::SettingsFile(MainState &state, Form1Controls &controls, Hooks hooks)
    : state_(state), controls_(controls), hooks_(std::move(hooks))
{ }

int SettingsFile::IniInput(const QString &Filename)
{
    Form1Controls &c = controls_;
    c.Combo1->setCurrentIndex(0);
    c.Combo2->setCurrentIndex(0);
    if (!QFileInfo::exists(Filename)) {
        applyDefaults();
    } else {
        platform::TextFileReader reader;
        if (reader.open(Filename)) {
            const QString first = reader.atEnd() ? QString() : reader.readLine();
            bool read = first == kMagic;
            if (!read)
                read = QMessageBox::question(
                               c.Form1, QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ読み込みエラー"),
                               Filename + QChar(13)
                                       + QStringLiteral("このﾌｧｲﾙは Kaleidon "
                                                        "の設定ﾌｧｲﾙではないかも知れません。読み込み"
                                                        "を続けますか？"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                        == QMessageBox::Yes;
            while (read && !reader.atEnd())
                applyLine(trimBlanks(reader.readLine()));
        }
    }
    if (hooks_.checkClicks)
        hooks_.checkClicks();
    return 0;
}

void SettingsFile::applyDefaults()
{
    Form1Controls &c = controls_;
    MainState &s = state_;
    c.Text3->setText(QStringLiteral("5"));
    c.Combo2->addItems({QStringLiteral("*.mag;*.gif;*.pi;*.p2"), QStringLiteral("*.jpg;*.jpeg"),
                        QStringLiteral("*.pic"), QStringLiteral("*.mag"), QStringLiteral("*.pi"),
                        QStringLiteral("*.p2"), QStringLiteral("*.tif")});
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    s.WinLeft = m.widthTwips();
    s.WinTop = m.heightTwips();
    s.WinWidth = 9345;
    s.WinHeight = 6855;
    s.FileBoxVisible = true;
    placeWindow();
    s.PosModeX = 0;
    s.PosX = ToInt16(m.widthPixels / 2.0);
    s.PosModeY = 0;
    s.PosY = ToInt16(m.heightPixels / 2.0);
    c.mnuNotRotate->setChecked(true);
    if (hooks_.openHelpContents)
        hooks_.openHelpContents();
}

void SettingsFile::placeWindow()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    controls_.Form1->setGeometry(m.toPixelsX(state_.WinLeft), m.toPixelsY(state_.WinTop),
                                 m.toPixelsX(state_.WinWidth), m.toPixelsY(state_.WinHeight));
}

void SettingsFile::applyLine(const QString &line)
{
    Form1Controls &c = controls_;
    MainState &s = state_;
    struct Key
    {
        const char *prefix;
        int valueStart; // characters of the key and its "="
    };
    static constexpr Key kKeys[] = {
            {"TIMER", 6}, {"LIMIT", 6}, {"INDEX", 6},  {"INTER", 9},  {"CHANG", 7},
            {"RANDO", 7}, {"START", 9}, {"NOTRO", 10}, {"FILEV", 12}, {"POSX=", 5},
            {"POSY=", 5}, {"POSW=", 5}, {"POSH=", 5},  {"WXMOD", 7},  {"WYMOD", 7},
            {"WLOCX", 6}, {"WLOCY", 6}, {"LISTF", 9},  {"LARRA", 7},  {"NEXTW", 7},
    };
    const QString head = line.left(5);
    for (const Key &key : kKeys) {
        if (head != QLatin1String(key.prefix))
            continue;
        // A line shorter than its key and "=" is skipped.
        if (line.size() < key.valueStart)
            return;
        const QString value = line.mid(key.valueStart);
        const QLatin1String p(key.prefix);
        const int16_t number = ToInt16(Val(value));
        // Window placement is 32-bit: twips of today's screens pass 16 bits.
        const auto placement = static_cast<int32_t>(
                std::nearbyint(std::clamp(Val(value), double(INT32_MIN), double(INT32_MAX))));
        if (p == QLatin1String("TIMER")) {
            c.Text3->setText(value);
        } else if (p == QLatin1String("LIMIT")) {
            if (c.Combo2->count() < kMaxPatterns)
                c.Combo2->addItem(value);
        } else if (p == QLatin1String("INDEX")) {
            s.SelFirst = number;
        } else if (p == QLatin1String("INTER")) {
            c.Combo1->setCurrentIndex(value.startsWith(u'分') ? 0 : 1);
            if (hooks_.intervalUnitChange)
                hooks_.intervalUnitChange();
        } else if (p == QLatin1String("CHANG")) {
            if (hooks_.optionClick)
                hooks_.optionClick(value.startsWith(u'手') ? 0 : 1);
        } else if (p == QLatin1String("RANDO")) {
            c.Check1->setChecked(!lastIsOff(line));
        } else if (p == QLatin1String("START")) {
            c.Check2->setChecked(!lastIsOff(line));
        } else if (p == QLatin1String("NOTRO")) {
            c.mnuNotRotate->setChecked(!lastIsOff(line));
        } else if (p == QLatin1String("FILEV")) {
            s.FileBoxVisible = !lastIsOff(line);
        } else if (p == QLatin1String("POSX=")) {
            s.WinLeft = placement;
            placeWindow();
        } else if (p == QLatin1String("POSY=")) {
            s.WinTop = placement;
            placeWindow();
        } else if (p == QLatin1String("POSW=")) {
            s.WinWidth = placement;
            placeWindow();
        } else if (p == QLatin1String("POSH=")) {
            s.WinHeight = placement;
            placeWindow();
        } else if (p == QLatin1String("WXMOD")) {
            s.PosModeX = number;
        } else if (p == QLatin1String("WYMOD")) {
            s.PosModeY = number;
        } else if (p == QLatin1String("WLOCX")) {
            s.PosX = number;
        } else if (p == QLatin1String("WLOCY")) {
            s.PosY = number;
        } else if (p == QLatin1String("LISTF")) {
            s.ListFilePath = value;
        } else if (p == QLatin1String("LARRA")) {
            if (hooks_.addRecent)
                hooks_.addRecent(value);
        } else if (p == QLatin1String("NEXTW")) {
            // Start-up removes one entry due next again: a second one would stay in the list.
            if (c.listModel->rowCount() == 0)
                c.listModel->append({value});
        }
        return;
    }
}

QStringList SettingsFile::settingsLines()
{
    Form1Controls &c = controls_;
    MainState &s = state_;
    QStringList lines{kMagic};
    lines << QStringLiteral("CHANGE=")
                    + (c.Option2[0]->isChecked() ? c.Option2[0]->text() : c.Option2[1]->text())
          << QStringLiteral("TIMER=") + c.Text3->text()
          << QStringLiteral("INTERVAL=") + c.Combo1->currentText()
          << QStringLiteral("WXMODE=") + QString::number(s.PosModeX)
          << QStringLiteral("WYMODE=") + QString::number(s.PosModeY)
          << QStringLiteral("WLOCX=") + QString::number(s.PosX)
          << QStringLiteral("WLOCY=") + QString::number(s.PosY);

    const int count = c.listModel->rowCount();
    // A current entry outside the list (none chosen) names entry 0 like the last two do.
    if (s.SelFirst >= 0 && s.SelFirst + 1 < count - 1) {
        if (!c.Option2[0]->isChecked())
            ++s.SelFirst;
        lines << QStringLiteral("NEXTWP=") + c.listModel->text(s.SelFirst)
              << QStringLiteral("INDEX=") + QString::number(s.SelFirst);
    } else if (count > 0) {
        lines << QStringLiteral("NEXTWP=") + c.listModel->text(0) << QStringLiteral("INDEX=0");
    }

    lines << QStringLiteral("RANDOM=") + onOff(c.Check1->isChecked())
          << QStringLiteral("STARTCHG=") + onOff(c.Check2->isChecked())
          << QStringLiteral("NOTROTATE=") + onOff(c.mnuNotRotate->isChecked())
          << QStringLiteral("FILEVISIBLE=") + onOff(s.FileBoxVisible);
    for (int i = 2; i < c.Combo2->count(); ++i)
        lines << QStringLiteral("LIMIT=") + c.Combo2->itemText(i);
    lines << QStringLiteral("POSX=") + QString::number(s.WinLeft)
          << QStringLiteral("POSY=") + QString::number(s.WinTop)
          << QStringLiteral("POSW=") + QString::number(s.WinWidth)
          << QStringLiteral("POSH=") + QString::number(s.WinHeight)
          << QStringLiteral("LISTFILE=") + s.ListFilePath;
    for (const QAction *slot : c.ListFileArray) {
        QString caption = slot->text();
        if (!caption.isEmpty() && DirPart(caption) == s.AppDir)
            caption = FilePart(caption);
        lines << QStringLiteral("LARRAY=") + caption;
    }
    return lines;
}

bool SettingsFile::IniOutput(const QString &Filename)
{
    QString error;
    if (platform::writeTextFile(Filename, settingsLines(), platform::LineEnd::CrLf, &error))
        return true;
    if (!writeFailureShown_) {
        writeFailureShown_ = true;
        QMessageBox::warning(controls_.Form1, QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ保存エラー"),
                             QStringLiteral("設定ﾌｧｲﾙ ") + Filename
                                     + QStringLiteral(" に保存できませんでした。") + QChar(13)
                                     + error);
    }
    return false;
}

void SettingsFile::mnuSaveSetting_Click(const std::function<bool(const QString &)> &listOutput)
{
    const bool listSaved = listOutput(state_.ListFilePath);
    IniOutput(state_.IniPath);
    // A list that could not be written still differs from its file.
    if (listSaved)
        state_.ListChanged = false;
}

} // namespace core
