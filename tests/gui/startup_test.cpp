// Start-up: the first start, the help, the launch counter, the current directory, the
// list loaded, and the change at start-up in each mode.
#include "core/module1.h"
#include "core/settings_file.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"
#include "platform/help_window.h"
#include "platform/screen_metrics.h"
#include "platform/tray_icon.h"
#include "platform/windows_directory.h"
#include "support/case_name.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

using testing_support::Form1Test;

const QString kCounter = QStringLiteral("Kaleidon_LoadCount.txt");
const QString kManual = QStringLiteral("CHANGE=手動で切り替え(&G)");
const QString kTimed = QStringLiteral("CHANGE=時間で自動切り替え(&H)");

// A test name from the INDEX value of a case.
template<typename Case>
std::string indexName(const ::testing::TestParamInfo<Case> &info)
{
    const char *index = info.param.index;
    if (!index)
        return "NoIndex";
    return std::string("Index_") + (index[0] == '-' ? std::string("minus") + (index + 1) : index);
}

QString entry(const QString &path)
{
    return list::composeEntry(list::EntryMode::Tile, list::EntryRotation::None, path);
}

// The help window is the only QTextBrowser at the top level.
QTextBrowser *helpBrowser()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *browser = w->findChild<QTextBrowser *>(); browser && browser->isVisible())
            return browser;
    return nullptr;
}

QStringList ddeSockets()
{
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/kaleidon-dde"))
            .entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
}

class StartupTest : public Form1Test
{
protected:
    // A list file of one-colour pictures a.png, b.png, ... in the work folder.
    QString writePictureList(const QList<QColor> &colours)
    {
        QStringList lines;
        for (int i = 0; i < colours.size(); ++i) {
            const QString name = QString(QChar(u'a' + i)) + QStringLiteral(".png");
            lines << QStringLiteral("TN ") + writeColourPicture(name, 64, 48, colours[i]);
        }
        return writeListFile(QStringLiteral("list.txt"), lines);
    }

    // Writes the help file into the installed data folder; returns its path.
    static QString writeInstalledHelp(const QByteArray &html)
    {
        const QString dataDir = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/kaleidon");
        EXPECT_TRUE(QDir().mkpath(dataDir));
        QFile help(dataDir + QStringLiteral("/Kaleidon.HLP"));
        EXPECT_TRUE(help.open(QIODevice::WriteOnly));
        help.write(html);
        return help.fileName();
    }

    int starredCount()
    {
        int n = 0;
        for (const QString &text : controls().listModel->texts())
            n += list::isMarked(text) ? 1 : 0;
        return n;
    }

    // A pixel of the composed desktop; 0 when there is none.
    QRgb desktopColour()
    {
        const QImage desktop(desktopPicturePath());
        return desktop.isNull() ? 0 : desktop.pixel(desktop.width() / 2 + 7, 31) & 0xffffff;
    }
};

TEST_F(StartupTest, FirstStartInAnEmptyFolder)
{
    startKaleidon();
    const window::Form1Controls &c = controls();
    const core::MainState &s = state();
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();

    EXPECT_EQ(readFile(path(kCounter)), QByteArray("1\r\n"));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    EXPECT_EQ(s.AppDir, workDir() + u'/');
    EXPECT_EQ(s.IniPath, path(QStringLiteral("Kaleidon.ini")));
    EXPECT_EQ(s.ListFilePath, path(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt")));
    EXPECT_EQ(s.DesktopKey, testing_support::kDesktopKeyText);

    // Defaults of a missing settings file.
    EXPECT_EQ(c.Text3->text(), QStringLiteral("5"));
    EXPECT_EQ(s.IntervalCount, 5);
    EXPECT_EQ(c.Combo1->currentIndex(), 0);
    EXPECT_TRUE(c.Option2[1]->isChecked());
    EXPECT_FALSE(c.Check1->isChecked());
    EXPECT_FALSE(c.Check2->isChecked());
    QStringList patterns;
    for (int i = 0; i < c.Combo2->count(); ++i)
        patterns << c.Combo2->itemText(i);
    EXPECT_EQ(patterns,
              QStringList({"*.bmp;*.gif;*.jpg;*.jpeg;*.mag;*.pi;*.pic;*.p2;*.tif;*.png;*.webp;*."
                           "tiff;*.heic;*.heif;*.avif;*.jxl",
                           "*.*", "*.mag;*.gif;*.pi;*.p2", "*.jpg;*.jpeg", "*.pic", "*.mag", "*.pi",
                           "*.p2", "*.tif"}));
    EXPECT_EQ(c.Combo2->currentIndex(), 0);
    EXPECT_EQ(s.PosModeX, 0);
    EXPECT_EQ(s.PosModeY, 0);
    EXPECT_EQ(s.PosX, core::ToInt16(m.widthPixels / 2.0));
    EXPECT_EQ(s.PosY, core::ToInt16(m.heightPixels / 2.0));
    EXPECT_EQ(s.WinLeft, m.widthTwips());
    EXPECT_EQ(s.WinTop, m.heightTwips());
    EXPECT_EQ(s.WinWidth, 9345);
    EXPECT_EQ(s.WinHeight, 6855);
    EXPECT_TRUE(s.FileBoxVisible);
    EXPECT_TRUE(c.mnuNotRotate->isChecked());
    // No help file is installed for this test.
    EXPECT_FALSE(form().help().isOpen());

    // Empty list: remove entries hidden.
    EXPECT_EQ(c.listModel->rowCount(), 0);
    EXPECT_FALSE(c.mnuCommand2->isVisible());
    EXPECT_FALSE(c.mnuTrayHighfun4->isVisible());
    EXPECT_FALSE(c.mnuRemoveItemButton->isVisible());
    EXPECT_FALSE(s.RemoveMenuShown);

    // Hidden and minimised, present as the tray icon only; the timer runs.
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(form().windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(form().trayIcon().isShown());
    EXPECT_EQ(form().trayIcon().tip(), QStringLiteral("Kaleidon ver1.65"));
    EXPECT_TRUE(c.Timer1->isActive());
    EXPECT_EQ(c.Timer1->interval(), 60000);
    EXPECT_EQ(s.ShowingWindow, 0);
    EXPECT_FALSE(s.Busy);
    EXPECT_TRUE(s.StatusHelpOn);
    // Start-up's blank line is the last number written.
    EXPECT_EQ(s.LastHelpIndex, core::StatusHelpId::Blank);
    EXPECT_TRUE(c.Label2->text().trimmed().isEmpty());
    EXPECT_FALSE(s.ListChanged);
    EXPECT_EQ(s.ActivePane, core::ActivePaneCode::None);
    EXPECT_EQ(s.OrigWallpaper, QStringLiteral("(None)"));
    EXPECT_EQ(s.OrigTileWallpaper, QStringLiteral("0"));
    EXPECT_TRUE(c.mnuCommand->menuAction()->isVisible());
    EXPECT_FALSE(c.mnuNextWallpaperButton->isVisible());
    EXPECT_FALSE(c.mnuPreviousWallpaperButton->isVisible());
}

TEST_F(StartupTest, FirstStartOpensTheInstalledHelpAtItsContents)
{
    const QString help = writeInstalledHelp(
            "<html><body><h1>Kaleidon</h1><a name=\"search\">search</a></body></html>");

    startKaleidon();
    EXPECT_EQ(state().HelpFile, help);
    ASSERT_TRUE(form().help().isOpen());
    QTextBrowser *browser = helpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().toLocalFile(), help);
    EXPECT_TRUE(browser->source().fragment().isEmpty());
}

TEST_F(StartupTest, HelpStaysClosedWhenSettingsExist)
{
    writeInstalledHelp("<html><body>Kaleidon</body></html>");
    writeSettings({QStringLiteral("TIMER=3")});

    startKaleidon();
    EXPECT_FALSE(form().help().isOpen());
}

struct CounterCase
{
    const char *name;
    const char *stored; // nullptr: no counter file
    const char *written;
    bool thanks;
};

void PrintTo(const CounterCase &c, std::ostream *out)
{
    *out << c.name;
}

class LaunchCounterTest : public StartupTest, public ::testing::WithParamInterface<CounterCase>
{
};

TEST_P(LaunchCounterTest, CountsAndThanksOnTheHundredthStart)
{
    const CounterCase &param = GetParam();
    if (param.stored)
        writeFile(kCounter, QByteArray(param.stored) + "\r\n");
    startKaleidon(false);
    if (param.thanks)
        dialogs().setNextAnswer(QMessageBox::Ok);
    form().Form_Load();
    EXPECT_EQ(readFile(path(kCounter)), QByteArray(param.written) + "\r\n");
    if (!param.thanks) {
        EXPECT_TRUE(dialogs().shown().isEmpty());
        return;
    }
    ASSERT_EQ(dialogs().shown().size(), 1);
    const platform::Dialogs::Box &box = dialogs().shown()[0];
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.title, QStringLiteral("THANK YOU about using Kaleidon"));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("＼(^o^)／")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("100")));
    // The start-up still completes behind the box.
    EXPECT_TRUE(state().StatusHelpOn);
    EXPECT_FALSE(state().Busy);
}

INSTANTIATE_TEST_SUITE_P(Counter, LaunchCounterTest,
                         ::testing::Values(CounterCase{"NoFile", nullptr, "1", false},
                                           CounterCase{"Start99", "98", "99", false},
                                           CounterCase{"Start100", "99", "100", true},
                                           CounterCase{"Start100Rounded", "  99.4", "100", true},
                                           CounterCase{"Start101", "100", "101", false},
                                           CounterCase{"ReachesLimit", "32766", "32767", false},
                                           CounterCase{"StopsAtLimit", "32767", "32767", false},
                                           CounterCase{"BeyondLimit", "70000", "32767", false},
                                           CounterCase{"NotANumber", "many", "1", false}),
                         testing_support::CaseName());

TEST_F(StartupTest, StartedFromAnotherCurrentDirectoryUsesIt)
{
    const QString other = path(QStringLiteral("other place"));
    ASSERT_TRUE(QDir().mkpath(other));
    // Files of the work folder must not be read.
    writeSettings({QStringLiteral("TIMER=44")});
    writeFile(QStringLiteral("Kaleidon.HLP"), "<html>not beside the program</html>");
    ASSERT_TRUE(QDir::setCurrent(other));
    const QString picture = writeColourPicture(QStringLiteral("p.png"), 8, 8, Qt::red);
    writeFile(QStringLiteral("other place/Kaleidon.ini"), "Kaleidon\r\nTIMER=12\r\n");
    writeFile(QStringLiteral("other place/Kaleidon壁紙ﾘｽﾄ.txt"),
              (QStringLiteral("Kaleidon\r\nTN ") + picture + QStringLiteral("\r\n")).toUtf8());

    startKaleidon();
    EXPECT_EQ(state().AppDir, other + u'/');
    EXPECT_EQ(readFile(other + u'/' + kCounter), QByteArray("1\r\n"));
    EXPECT_FALSE(QFile::exists(path(kCounter)));
    EXPECT_EQ(controls().Text3->text(), QStringLiteral("12"));
    EXPECT_EQ(state().IniPath, other + QStringLiteral("/Kaleidon.ini"));
    ASSERT_EQ(controls().listModel->rowCount(), 1);
    EXPECT_EQ(controls().listModel->text(0), entry(picture));
    // The help file is looked for in the program's folder, never in the current one.
    EXPECT_NE(state().HelpFile, path(QStringLiteral("Kaleidon.HLP")));
    EXPECT_NE(state().HelpFile, other + QStringLiteral("/Kaleidon.HLP"));

    form().IniOutput(state().IniPath);
    EXPECT_TRUE(readFile(other + QStringLiteral("/Kaleidon.ini")).startsWith("Kaleidon\r\n"));
}

TEST_F(StartupTest, ListFileLoadedInEntryForm)
{
    const QString list = writeListFile(QStringLiteral("mine.txt"),
                                       {QStringLiteral("TN /pictures/one.png"),
                                        QStringLiteral("CL /pictures/two.jpg"),
                                        QStringLiteral("SR /pictures/three.gif")});
    writeSettings({QStringLiteral("LISTFILE=") + list});
    startKaleidon();
    const list::WallpaperListModel &model = *controls().listModel;
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.text(0), QStringLiteral("　 全体 このまま  /pictures/one.png"));
    EXPECT_EQ(model.text(1), QStringLiteral("　 中央 左まわり  /pictures/two.jpg"));
    EXPECT_EQ(model.text(2), QStringLiteral("　 指定 右まわり  /pictures/three.gif"));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon mine.txt"));
    EXPECT_EQ(state().ListFilePath, list);
    EXPECT_EQ(state().CurrentShown, true);
    EXPECT_FALSE(state().ListChanged);
}

struct ChangeOffCase
{
    const char *index; // the INDEX line's value, nullptr for none
};

void PrintTo(const ChangeOffCase &c, std::ostream *out)
{
    if (c.index)
        *out << "INDEX=" << c.index;
    else
        *out << "no INDEX";
}

class ChangeAtStartupOffTest : public StartupTest,
                               public ::testing::WithParamInterface<ChangeOffCase>
{
};

// Entry 0 is current whatever INDEX says; no star, no viewer, remove entries hidden.
TEST_P(ChangeAtStartupOffTest, EntryZeroIsCurrent)
{
    const QString list = writePictureList({Qt::red, Qt::green, Qt::blue, Qt::yellow});
    QStringList settings{QStringLiteral("STARTCHG=OFF"), QStringLiteral("LISTFILE=") + list,
                         QStringLiteral("NEXTWP=") + entry(path(QStringLiteral("c.png")))};
    if (GetParam().index)
        settings << QStringLiteral("INDEX=") + QLatin1String(GetParam().index);
    writeSettings(settings);

    startKaleidon();
    EXPECT_EQ(controls().listModel->rowCount(), 4);
    EXPECT_EQ(state().SelFirst, 0);
    EXPECT_EQ(state().SelLast, 0);
    EXPECT_EQ(controls().listSelection->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(starredCount(), 0);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon list.txt"));
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
    EXPECT_FALSE(state().RemoveMenuShown);
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_TRUE(ddeSockets().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Index, ChangeAtStartupOffTest,
                         ::testing::Values(ChangeOffCase{nullptr}, ChangeOffCase{"0"},
                                           ChangeOffCase{"2"}, ChangeOffCase{"3"},
                                           ChangeOffCase{"17"}, ChangeOffCase{"-2"}),
                         indexName<ChangeOffCase>);

struct ManualCase
{
    const char *index;
    int current;
};

void PrintTo(const ManualCase &c, std::ostream *out)
{
    *out << "INDEX=" << c.index << ", entry " << c.current << " current";
}

class ManualChangeAtStartupTest : public StartupTest,
                                  public ::testing::WithParamInterface<ManualCase>
{
};

// Manual mode with the saved bitmap: the bitmap is applied again without the viewer;
// the entry at INDEX (entry 0 beyond the end) is current, without a star.
TEST_P(ManualChangeAtStartupTest, AppliesTheSavedBitmapWithoutTheViewer)
{
    const QString list = writePictureList({Qt::red, Qt::green, Qt::blue});
    ASSERT_TRUE(testing_support::writeSavedBitmap(QColor(255, 0, 255)));
    writeSettings({kManual, QStringLiteral("STARTCHG=ON"), QStringLiteral("LISTFILE=") + list,
                   QStringLiteral("NEXTWP=") + entry(path(QStringLiteral("b.png"))),
                   QStringLiteral("INDEX=") + QLatin1String(GetParam().index)});

    startKaleidon();
    EXPECT_TRUE(ddeSockets().isEmpty());
    EXPECT_EQ(desktopColour(), 0xff00ffu);
    EXPECT_EQ(registryValue(testing_support::kDesktopKey, QStringLiteral("Wallpaper")),
              QDir(platform::windowsDirectory()).filePath(QStringLiteral("Qp_saved.bmp")));

    const int d = GetParam().current;
    ASSERT_EQ(controls().listModel->rowCount(), 3);
    EXPECT_EQ(state().SelFirst, d);
    EXPECT_EQ(state().SelLast, d);
    EXPECT_EQ(controls().listSelection->currentIndex().row(), d);
    EXPECT_EQ(selectedRows(), QList<int>{d});
    EXPECT_EQ(starredCount(), 0);
    const QString name = QString(QChar(u'a' + d)) + QStringLiteral(".png");
    EXPECT_EQ(form().windowTitle(), name + QStringLiteral(" - Kaleidon list.txt"));
    EXPECT_EQ(controls().mnuCommand2->text(), name + QStringLiteral("をﾘｽﾄからはずす"));
    EXPECT_TRUE(controls().mnuCommand2->isVisible());
    EXPECT_TRUE(state().RemoveMenuShown);
    EXPECT_FALSE(controls().Timer1->isActive());
}

INSTANTIATE_TEST_SUITE_P(Index, ManualChangeAtStartupTest,
                         ::testing::Values(ManualCase{"0", 0}, ManualCase{"1", 1},
                                           ManualCase{"2", 2}, ManualCase{"3", 0},
                                           ManualCase{"40000", 0}, ManualCase{"-1", 0}),
                         indexName<ManualCase>);

// Timed mode: the NEXTWP entry (a picture not in the list file) becomes the wallpaper
// through the viewer before the list is read; then the entry at INDEX is current
// and starred.
TEST_F(StartupTest, TimedChangeAtStartupShowsTheNextWallpaper)
{
    const QString list = writePictureList({Qt::red, Qt::blue, Qt::yellow});
    const QString next = writeColourPicture(QStringLiteral("next.png"), 64, 48, Qt::green);
    writeSettings({kTimed, QStringLiteral("STARTCHG=ON"), QStringLiteral("LISTFILE=") + list,
                   QStringLiteral("NEXTWP=") + entry(next), QStringLiteral("INDEX=2")});

    startKaleidon();
    EXPECT_EQ(desktopColour(), 0x00ff00u);
    const list::WallpaperListModel &model = *controls().listModel;
    ASSERT_EQ(model.rowCount(), 3);
    for (const QString &text : model.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("next.png")));
    EXPECT_EQ(state().SelFirst, 2);
    EXPECT_EQ(controls().listSelection->currentIndex().row(), 2);
    EXPECT_EQ(selectedRows(), QList<int>{2});
    EXPECT_TRUE(list::isMarked(model.text(2)));
    EXPECT_EQ(starredCount(), 1);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("c.png - Kaleidon list.txt"));
    EXPECT_TRUE(state().RemoveMenuShown);
    EXPECT_EQ(state().CurrentShown, true);
    EXPECT_EQ(state().TickCount, 0);
    EXPECT_TRUE(controls().Timer1->isActive());
}

// The NEXTWP entry keeps its mode: a fitted one is scaled to the screen.
TEST_F(StartupTest, TheNextWallpaperKeepsItsFitMode)
{
    const QString list = writePictureList({Qt::red});
    const QString next = writeColourPicture(QStringLiteral("next.png"), 64, 16, Qt::green);
    writeSettings(
            {kTimed, QStringLiteral("STARTCHG=ON"), QStringLiteral("LISTFILE=") + list,
             QStringLiteral("NEXTWP=")
                     + list::composeEntry(list::EntryMode::Fit, list::EntryRotation::None, next),
             QStringLiteral("INDEX=0")});
    startKaleidon();
    // 800 x 200 from row 300 on the 800 x 800 screen.
    const QImage desktop(desktopPicturePath());
    ASSERT_EQ(desktop.size(), QSize(800, 800));
    EXPECT_EQ(desktop.pixel(0, 300) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(desktop.pixel(799, 499) & 0xffffff, 0x00ff00u);
    EXPECT_NE(desktop.pixel(400, 299) & 0xffffff, 0x00ff00u);
    EXPECT_NE(desktop.pixel(400, 500) & 0xffffff, 0x00ff00u);
}

// With the start-up change on and an empty list nothing is changed and no viewer starts.
TEST_F(StartupTest, TimedChangeAtStartupWithEmptyListDoesNothing)
{
    writeSettings({kTimed, QStringLiteral("STARTCHG=ON")});
    startKaleidon();
    EXPECT_EQ(controls().listModel->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_TRUE(ddeSockets().isEmpty());
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
}

} // namespace
