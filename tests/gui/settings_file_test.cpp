#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/recent_lists.h"
#include "list/wallpaper_list_model.h"
#include "platform/help_window.h"
#include "platform/tray_icon.h"
#include "support/case_name.h"
#include "support/file_permission_checks.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "window/subsystem_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

namespace {

using testing_support::Form1Test;

const QString kManual = QStringLiteral("CHANGE=手動で切り替え(&G)");
const QString kTimed = QStringLiteral("CHANGE=時間で自動切り替え(&H)");

QString entry(const QString &path)
{
    return list::composeEntry(list::EntryMode::Tile, list::EntryRotation::None, path);
}

class SettingsFileTest : public Form1Test
{
protected:
    QStringList fileLines(const QString &file)
    {
        QString text = QString::fromUtf8(readFile(file));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    // Lines of the settings file that start with a key.
    QStringList keyLines(const QString &key)
    {
        QStringList lines;
        for (const QString &line : fileLines(state().IniPath))
            if (line.startsWith(key + u'='))
                lines << line;
        return lines;
    }

    // The file-pattern box's user patterns (after its two fixed entries).
    QStringList userPatterns()
    {
        QStringList patterns;
        for (int i = 2; i < controls().Combo2->count(); ++i)
            patterns << controls().Combo2->itemText(i);
        return patterns;
    }

    void fillList(int count)
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << entry(QStringLiteral("/pictures/%1.png").arg(i));
        controls().listModel->setTexts(texts);
    }

    // A fresh main window started as the program starts; the old one is not unloaded,
    // so the settings file stays as the test wrote it.
    void restart() { startKaleidon(); }
};

struct RoundTrip
{
    const char *name;
    bool manual;
    bool random;
    bool startChange;
    bool notRotate;
    bool fileVisible;
    bool seconds;
};

void PrintTo(const RoundTrip &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsRoundTripTest : public SettingsFileTest,
                              public ::testing::WithParamInterface<RoundTrip>
{
};

// Everything IniOutput writes comes back through IniInput in a fresh main window.
TEST_P(SettingsRoundTripTest, RestoresEveryControlAndField)
{
    const RoundTrip &p = GetParam();
    // A saved bitmap, so that a change at start-up in manual mode needs no viewer.
    ASSERT_TRUE(testing_support::writeSavedBitmap(Qt::gray));
    const QString inWorkFolder = writeListFile(QStringLiteral("near.txt"), {});
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("far"))));
    const QString elsewhere = writeListFile(QStringLiteral("far/away.txt"), {});
    const QString listFile
            = writeListFile(QStringLiteral("current.txt"),
                            {QStringLiteral("TN /p/a.png"), QStringLiteral("CL /p/b.png"),
                             QStringLiteral("SR /p/c.png"), QStringLiteral("TN /p/d.png")});

    startKaleidon();
    window::Form1Controls &c = controls();
    core::MainState &s = state();
    c.Option2[p.manual ? 0 : 1]->click();
    c.Text3->setText(QStringLiteral("17"));
    c.Combo1->setCurrentIndex(p.seconds ? 1 : 0);
    c.Check1->setChecked(p.random);
    c.Check2->setChecked(p.startChange);
    c.mnuNotRotate->setChecked(p.notRotate);
    s.FileBoxVisible = p.fileVisible;
    s.PosModeX = 2;
    s.PosModeY = 1;
    s.PosX = -40;
    s.PosY = 300;
    s.WinLeft = 100000; // twips of a wide screen: beyond 16 bits
    s.WinTop = -1500;
    s.WinWidth = 9000;
    s.WinHeight = 7000;
    while (c.Combo2->count() > 2)
        c.Combo2->removeItem(2);
    c.Combo2->addItems({QStringLiteral("*.png"), QStringLiteral("*.写真;*.webp")});
    list::AddRecentList(window::recentListMenus(c), inWorkFolder, state().AppDir);
    list::AddRecentList(window::recentListMenus(c), elsewhere, state().AppDir);
    c.listModel->clear();
    s.ListFilePath = listFile;
    s.SelFirst = 0;
    c.listModel->setTexts({entry(QStringLiteral("/p/a.png")), entry(QStringLiteral("/p/b.png")),
                           entry(QStringLiteral("/p/c.png")), entry(QStringLiteral("/p/d.png"))});

    form().IniOutput(s.IniPath);
    const QStringList written = fileLines(s.IniPath);
    EXPECT_TRUE(written.contains(QStringLiteral("LARRAY=near.txt")));
    EXPECT_TRUE(written.contains(QStringLiteral("LARRAY=") + elsewhere));

    restart();
    const window::Form1Controls &r = controls();
    const core::MainState &t = state();
    EXPECT_EQ(r.Option2[0]->isChecked(), p.manual);
    EXPECT_EQ(r.Option2[1]->isChecked(), !p.manual);
    EXPECT_EQ(r.Text3->text(), QStringLiteral("17"));
    EXPECT_EQ(t.IntervalCount, 17);
    EXPECT_EQ(r.Combo1->currentIndex(), p.seconds ? 1 : 0);
    EXPECT_EQ(r.Check1->isChecked(), p.random);
    EXPECT_EQ(r.mnuCheck1->isChecked(), p.random);
    EXPECT_EQ(r.Check2->isChecked(), p.startChange);
    EXPECT_EQ(r.mnuCheck2->isChecked(), p.startChange);
    EXPECT_EQ(r.mnuNotRotate->isChecked(), p.notRotate);
    EXPECT_EQ(t.FileBoxVisible, p.fileVisible);
    EXPECT_EQ(t.PosModeX, 2);
    EXPECT_EQ(t.PosModeY, 1);
    EXPECT_EQ(t.PosX, -40);
    EXPECT_EQ(t.PosY, 300);
    EXPECT_EQ(t.WinLeft, 100000);
    EXPECT_EQ(t.WinTop, -1500);
    EXPECT_EQ(t.WinWidth, 9000);
    EXPECT_EQ(t.WinHeight, 7000);
    EXPECT_EQ(userPatterns(), QStringList({"*.png", "*.写真;*.webp"}));
    EXPECT_EQ(t.ListFilePath, listFile);
    EXPECT_EQ(r.ListFileArray[0]->text(), QStringLiteral("near.txt"));
    EXPECT_EQ(r.ListFileArray[1]->text(), elsewhere);
    EXPECT_TRUE(r.ListFileArray[1]->isVisible());
    EXPECT_FALSE(r.ListFileArray[2]->isVisible());
    EXPECT_EQ(r.mnuListFileArray[0]->text(), QStringLiteral("near.txt"));
    EXPECT_TRUE(r.DeleteListFileArray->isVisible());
    EXPECT_EQ(r.listModel->rowCount(), 4);
    // Written in manual mode the current entry stays; in timed mode it moves on by one.
    EXPECT_EQ(t.SelFirst, p.startChange ? (p.manual ? 0 : 1) : 0);

    // Written again unchanged, apart from the entry due next.
    form().IniOutput(t.IniPath);
    QStringList again = fileLines(t.IniPath);
    QStringList before = written;
    for (QStringList *lines : {&again, &before})
        lines->removeIf([](const QString &l) {
            return l.startsWith(QStringLiteral("NEXTWP="))
                    || l.startsWith(QStringLiteral("INDEX="));
        });
    EXPECT_EQ(again, before);
    EXPECT_EQ(keyLines(QStringLiteral("INDEX")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
        Options, SettingsRoundTripTest,
        ::testing::Values(
                RoundTrip{"ManualRandomStartSeconds", true, true, true, false, false, true},
                RoundTrip{"TimedRotateFilesMinutes", false, false, false, true, true, false},
                RoundTrip{"ManualMinutes", true, false, false, true, false, false},
                RoundTrip{"TimedRandomSeconds", false, true, false, false, true, true}),
        testing_support::CaseName());

// The record read from the file reaches the controls and the option menus.
struct WiringCase
{
    const char *name;
    QStringList lines;
    std::function<void(window::Form1 &)> check;
};

void PrintTo(const WiringCase &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsWiringTest : public SettingsFileTest, public ::testing::WithParamInterface<WiringCase>
{
};

TEST_P(SettingsWiringTest, ReachesTheControls)
{
    writeSettings(GetParam().lines);
    startKaleidon();
    GetParam().check(form());
}

const WiringCase kWiringCases[] = {
        {"TimerSetsTheInterval",
         {QStringLiteral("TIMER=123456")},
         [](window::Form1 &f) {
             EXPECT_EQ(f.controls().Text3->text(), QStringLiteral("123456"));
             EXPECT_EQ(f.state().IntervalCount, 32767);
         }},
        {"RandomTicksBothMenus",
         {QStringLiteral("RANDOM=")},
         [](window::Form1 &f) {
             EXPECT_TRUE(f.controls().Check1->isChecked());
             EXPECT_TRUE(f.controls().mnuCheck1->isChecked());
             EXPECT_TRUE(f.controls().mnuTrayCheck1->isChecked());
         }},
        {"StartChangeTicksBothMenus",
         {QStringLiteral("STARTCHG=1")},
         [](window::Form1 &f) {
             EXPECT_TRUE(f.controls().Check2->isChecked());
             EXPECT_TRUE(f.controls().mnuTrayCheck2->isChecked());
         }},
        {"SecondsAndManual",
         {QStringLiteral("INTERVAL=秒で切り替え"), QStringLiteral("CHANGE=手")},
         [](window::Form1 &f) {
             EXPECT_EQ(f.controls().Combo1->currentIndex(), 1);
             EXPECT_TRUE(f.controls().Option2[0]->isChecked());
             EXPECT_TRUE(f.controls().mnuOption2[0]->isChecked());
             EXPECT_TRUE(f.controls().mnuTrayOption2[0]->isChecked());
             EXPECT_FALSE(f.controls().Timer1->isActive());
         }},
        {"FileBoxHidden",
         {QStringLiteral("FILEVISIBLE=OFF")},
         [](window::Form1 &f) {
             EXPECT_FALSE(f.state().FileBoxVisible);
         }},
        {"NoDefaultsWhenTheFileExists",
         {QStringLiteral("TIMER=3")},
         [](window::Form1 &f) {
             EXPECT_EQ(f.controls().Combo2->count(), 2);
             EXPECT_FALSE(f.controls().mnuNotRotate->isChecked());
             EXPECT_FALSE(f.help().isOpen());
             EXPECT_TRUE(f.state().FileBoxVisible);
         }},
        {"PatternsAtMostTen",
         {"LIMIT=1", "LIMIT=2", "LIMIT=3", "LIMIT=4", "LIMIT=5", "LIMIT=6", "LIMIT=7", "LIMIT=8",
          "LIMIT=9", "LIMIT=10"},
         [](window::Form1 &f) {
             EXPECT_EQ(f.controls().Combo2->count(), 10);
             EXPECT_EQ(f.controls().Combo2->itemText(9), QStringLiteral("8"));
             EXPECT_EQ(f.controls().Combo2->currentIndex(), 0);
         }},
        {"SecondNextWallpaperIgnored",
         {QStringLiteral("NEXTWP=　 全体 このまま  /p/first.png"),
          QStringLiteral("NEXTWP=　 全体 このまま  /p/second.png"), QStringLiteral("INDEX=0")},
         [](window::Form1 &f) {
             // Nothing of the settings file lands in the list itself.
             EXPECT_EQ(f.controls().listModel->rowCount(), 0);
             EXPECT_FALSE(f.state().Busy);
         }},
        {"EmptyNextWallpaperWithChangeAtStartup",
         {QStringLiteral("NEXTWP="), QStringLiteral("INDEX=0"), QStringLiteral("STARTCHG=ON")},
         [](window::Form1 &f) {
             EXPECT_EQ(f.controls().listModel->rowCount(), 0);
             EXPECT_FALSE(f.state().Busy);
             EXPECT_EQ(f.windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
         }},
        {"RecentListsIgnoreEmptyAndMissing",
         {QStringLiteral("LARRAY="), QStringLiteral("LARRAY=gone.txt"),
          QStringLiteral("LARRAY=/no/such/list.txt")},
         [](window::Form1 &f) {
             EXPECT_EQ(f.controls().ListFileArray[0]->text(), QString());
             EXPECT_FALSE(f.controls().ListFileArray[0]->isVisible());
             EXPECT_FALSE(f.controls().DeleteListFileArray->isVisible());
         }},
};

INSTANTIATE_TEST_SUITE_P(Lines, SettingsWiringTest, ::testing::ValuesIn(kWiringCases),
                         testing_support::CaseName());

// A file cut short after POSX (or edited by hand) leaves the rest of the window at its
// design place and size, and writes them back so the next start finds them.
TEST_F(SettingsFileTest, PlacementKeysSetOnlyTheirOwnValue)
{
    startKaleidon(false);
    const QRect design = form().geometry();
    ASSERT_GT(design.width(), 100);
    writeSettings({QStringLiteral("POSX=1500")});
    startKaleidon();
    EXPECT_EQ(form().geometry().left(), 100);
    EXPECT_EQ(form().geometry().size(), design.size());
    EXPECT_EQ(state().WinLeft, 1500);
    EXPECT_EQ(state().WinTop, design.top() * 15);
    EXPECT_EQ(state().WinWidth, design.width() * 15);
    EXPECT_EQ(state().WinHeight, design.height() * 15);

    writeSettings({QStringLiteral("POSW=6000"), QStringLiteral("POSH=4500")});
    startKaleidon();
    EXPECT_EQ(form().geometry().size(), QSize(400, 300));
    EXPECT_EQ(state().WinLeft, design.left() * 15);

    form().IniOutput(state().IniPath);
    for (const char *key : {"POSX", "POSY", "POSW", "POSH"})
        EXPECT_EQ(keyLines(QString::fromLatin1(key)).size(), 1) << key;
    EXPECT_TRUE(keyLines(QStringLiteral("POSW")).contains(QStringLiteral("POSW=6000")));
}

// A list in the work folder is written by its bare name and found again at the next
// start, relative to the current directory.
TEST_F(SettingsFileTest, RecentListInWorkFolderKeepsItsBareName)
{
    const QString near = writeListFile(QStringLiteral("near list.txt"), {});
    startKaleidon();
    list::AddRecentList(window::recentListMenus(controls()), near, state().AppDir);
    EXPECT_EQ(controls().ListFileArray[0]->text(), near);
    form().IniOutput(state().IniPath);
    EXPECT_EQ(keyLines(QStringLiteral("LARRAY")).first(), QStringLiteral("LARRAY=near list.txt"));

    restart();
    EXPECT_EQ(controls().ListFileArray[0]->text(), QStringLiteral("near list.txt"));
    EXPECT_TRUE(controls().ListFileArray[0]->isVisible());
    EXPECT_EQ(controls().mnuListFileArray[0]->text(), QStringLiteral("near list.txt"));
    EXPECT_TRUE(controls().mnuDeleteListFileArray->isVisible());
    EXPECT_TRUE(controls().mnuCommandHighfun->isVisible());

    // Still the bare name after another round.
    form().IniOutput(state().IniPath);
    EXPECT_EQ(keyLines(QStringLiteral("LARRAY")).first(), QStringLiteral("LARRAY=near list.txt"));
}

TEST_F(SettingsFileTest, RecentListSlots)
{
    startKaleidon();
    window::Form1Controls &c = controls();
    QStringList files;
    for (int i = 0; i < 11; ++i)
        files << writeListFile(QStringLiteral("l%1.txt").arg(i), {});
    list::AddRecentList(window::recentListMenus(c), QString(), state().AppDir);
    list::AddRecentList(window::recentListMenus(c), path(QStringLiteral("missing.txt")),
                        state().AppDir);
    EXPECT_FALSE(c.ListFileArray[0]->isVisible());
    EXPECT_FALSE(c.DeleteListFileArray->isVisible());

    for (int i = 0; i < 4; ++i)
        list::AddRecentList(window::recentListMenus(c), files[i], state().AppDir);
    // Listed already: keeps its place, adds nothing.
    list::AddRecentList(window::recentListMenus(c), files[2], state().AppDir);
    EXPECT_EQ(c.ListFileArray[2]->text(), files[2]);
    EXPECT_EQ(c.ListFileArray[4]->text(), QString());
    EXPECT_FALSE(c.ListFileArray[2]->isChecked());
    for (int i = 4; i < 11; ++i)
        list::AddRecentList(window::recentListMenus(c), files[i], state().AppDir);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.ListFileArray[static_cast<size_t>(i)]->text(), files[i]);
    EXPECT_EQ(c.ListFileArray[9]->text(), files[10]);
    EXPECT_EQ(c.mnuListFileArray[9]->text(), files[10]);
}

// The entry named by NEXTWP (with its star slot) comes back as the entry due next.
TEST_F(SettingsFileTest, NextWallpaperReadBackAtStartup)
{
    ASSERT_TRUE(testing_support::writeSavedBitmap(Qt::gray));
    const QString list
            = writeListFile(QStringLiteral("l.txt"),
                            {QStringLiteral("TN /p/a.png"), QStringLiteral("TN /p/b.png"),
                             QStringLiteral("TN /p/c.png"), QStringLiteral("TN /p/d.png")});
    startKaleidon();
    controls().Option2[0]->click();
    controls().Check2->setChecked(true);
    state().ListFilePath = list;
    form().listFile().ListInput(list);
    state().SelFirst = 1;
    form().IniOutput(state().IniPath);

    restart();
    EXPECT_EQ(state().SelFirst, 1);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("b.png - Kaleidon l.txt"));
}

// A legacy settings file in the Japanese code page reads right.
TEST_F(SettingsFileTest, LegacyShiftJisFileReads)
{
    const QString list = writeListFile(QStringLiteral("壁紙ﾘｽﾄ～その２.txt"), {});
    const QString text = QStringLiteral("Kaleidon\r\nCHANGE=手動で切り替え(&G)\r\nTIMER=７\r\n"
                                        "INTERVAL=秒で切り替え\r\nLIMIT=*.ｼﾞｪｲﾋﾟｰｼﾞｰ\r\nLISTFILE=")
            + list + QStringLiteral("\r\nLARRAY=") + list + QStringLiteral("\r\n");
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "CP932"});
    ASSERT_TRUE(iconv.waitForStarted());
    iconv.write(text.toUtf8());
    iconv.closeWriteChannel();
    ASSERT_TRUE(iconv.waitForFinished());
    ASSERT_EQ(iconv.exitCode(), 0);
    const QByteArray bytes = iconv.readAllStandardOutput();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    ASSERT_TRUE(utf8.hasError()) << asUtf8.size(); // really not UTF-8
    writeFile(QStringLiteral("Kaleidon.ini"), bytes);

    startKaleidon();
    EXPECT_TRUE(controls().Option2[0]->isChecked());
    EXPECT_EQ(controls().Text3->text(), QStringLiteral("７"));
    EXPECT_EQ(controls().Combo1->currentIndex(), 1);
    EXPECT_EQ(controls().Combo2->itemText(2), QStringLiteral("*.ｼﾞｪｲﾋﾟｰｼﾞｰ"));
    EXPECT_EQ(state().ListFilePath, list);
    EXPECT_EQ(controls().ListFileArray[0]->text(), list);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon 壁紙ﾘｽﾄ～その２.txt"));

    // Written back in UTF-8.
    form().IniOutput(state().IniPath);
    EXPECT_TRUE(QString::fromUtf8(readFile(state().IniPath))
                        .contains(QStringLiteral("LISTFILE=") + list + QStringLiteral("\r\n")));
}

class WrongFirstLineTest : public SettingsFileTest,
                           public ::testing::WithParamInterface<QMessageBox::StandardButton>
{
};

TEST_P(WrongFirstLineTest, AsksBeforeReadingOn)
{
    const QString file
            = writeFile(QStringLiteral("Kaleidon.ini"), "Kaleidoscope\r\nTIMER=9\r\nRANDOM=ON\r\n");
    startKaleidon(false);
    dialogs().setNextAnswer(GetParam());
    form().Form_Load();
    ASSERT_EQ(dialogs().shown().size(), 1);
    const platform::Dialogs::Box &box = dialogs().shown()[0];
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.title, QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ読み込みエラー"));
    EXPECT_EQ(box.text,
              file + QChar(13)
                      + QStringLiteral("このﾌｧｲﾙは Kaleidon の設定ﾌｧｲﾙではないかも知れません。"
                                       "読み込みを続けますか？"));
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    const window::Form1Controls &c = controls();
    if (GetParam() == QMessageBox::No) {
        // Every control as designed; no default either.
        EXPECT_EQ(c.Text3->text(), QStringLiteral("Text3"));
        EXPECT_EQ(state().IntervalCount, 0);
        EXPECT_FALSE(c.Check1->isChecked());
        EXPECT_FALSE(c.mnuCheck1->isChecked());
        EXPECT_EQ(c.Combo2->count(), 2);
        EXPECT_FALSE(c.mnuNotRotate->isChecked());
    } else {
        EXPECT_EQ(c.Text3->text(), QStringLiteral("9"));
        EXPECT_EQ(state().IntervalCount, 9);
        EXPECT_TRUE(c.Check1->isChecked());
        EXPECT_TRUE(c.mnuCheck1->isChecked());
    }
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    EXPECT_TRUE(form().trayIcon().isShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, WrongFirstLineTest,
                         ::testing::Values(QMessageBox::No, QMessageBox::Yes),
                         [](const ::testing::TestParamInfo<QMessageBox::StandardButton> &info) {
                             return std::string(info.param == QMessageBox::No ? "No" : "Yes");
                         });

// A settings file that cannot be written keeps the old file, tells the user once,
// and does not stop the quit.
TEST_F(SettingsFileTest, UnwritableSettingsKeepTheOldFileAndTellOnce)
{
    const QString folder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir::setCurrent(folder));
    writeFile(QStringLiteral("locked/Kaleidon.ini"), "Kaleidon\r\nTIMER=21\r\n");
    startKaleidon();
    EXPECT_EQ(controls().Text3->text(), QStringLiteral("21"));
    controls().Text3->setText(QStringLiteral("33"));
    const QByteArray old = readFile(state().IniPath);

    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        testing_support::ScopedFilePermissionChecks checks;
        dialogs().setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(form().IniOutput(state().IniPath));
        ASSERT_EQ(dialogs().shown().size(), 1);
        const platform::Dialogs::Box &box = dialogs().shown()[0];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.title, QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ保存エラー"));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("設定ﾌｧｲﾙ ") + state().IniPath
                                        + QStringLiteral(" に保存できませんでした。\r")))
                << box.text.toStdString();
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        EXPECT_FALSE(form().IniOutput(state().IniPath));
        EXPECT_TRUE(form().Form_Unload());
        EXPECT_EQ(dialogs().shown().size(), 1);
    }
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(readFile(state().IniPath), old);
    EXPECT_FALSE(form().trayIcon().isShown());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"Kaleidon.ini", "Kaleidon_LoadCount.txt"}));
}

TEST_F(SettingsFileTest, SaveCommandWritesListAndSettings)
{
    for (const char *name : {"mnuSaveSetting", "mnuTraySaveSetting"}) {
        SCOPED_TRACE(name);
        startKaleidon();
        fillList(3);
        state().ListChanged = true;
        controls().Text3->setText(QStringLiteral("42"));
        form().findChild<QAction *>(QString::fromLatin1(name))->trigger();
        EXPECT_FALSE(state().ListChanged);
        EXPECT_TRUE(keyLines(QStringLiteral("TIMER")).contains(QStringLiteral("TIMER=42")));
        const QString listText = QString::fromUtf8(readFile(state().ListFilePath));
        EXPECT_TRUE(listText.startsWith(QStringLiteral("Kaleidon\r\n")));
        EXPECT_TRUE(listText.contains(QStringLiteral("TN /pictures/2.png\r\n")));
        form().Form_Unload();
        QFile::remove(state().ListFilePath);
    }
}

// A list that could not be saved still differs from its file.
TEST_F(SettingsFileTest, SaveCommandKeepsListChangedWhenTheListFails)
{
    const QString folder = path(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    startKaleidon();
    fillList(2);
    state().ListFilePath = folder + QStringLiteral("/list.txt");
    state().ListChanged = true;
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        testing_support::ScopedFilePermissionChecks checks;
        dialogs().setNextAnswer(QMessageBox::Ok);
        controls().mnuSaveSetting->trigger();
        ASSERT_EQ(dialogs().shown().size(), 1);
        EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    }
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_TRUE(state().ListChanged);
    EXPECT_FALSE(QFile::exists(state().ListFilePath));
    // The settings are written all the same.
    EXPECT_TRUE(QFile::exists(state().IniPath));
}

} // namespace
