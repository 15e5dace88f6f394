// Quitting: the settings are written, the tray icon goes, the desktop gets back
// the wallpaper it had at start-up; refused while a long operation runs.
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "platform/tray_fallback_window.h"
#include "platform/tray_icon.h"
#include "shell/busy_indicator.h"
#include "support/file_permission_checks.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"
#include "support/viewer_probe.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {

using testing_support::kDesktopKey;
using testing_support::runEventsFor;
using testing_support::runningViewers;
using testing_support::SchedulerFixture;
using testing_support::waitFor;

// Each test starts the program through SchedulerFixture; original_ is filled only by
// startAndChange, so expectDesktopRestored gives a meaningful result only after that call.
class ShutdownTest : public SchedulerFixture
{
protected:
    QString desktopValue(const char *name) const
    {
        return registryValue(kDesktopKey, QString::fromLatin1(name));
    }

    // Reads the settings file in the work folder as UTF-8 text, so tests can compare the whole
    // file before and after a quit.
    QString settingsText() const
    {
        return QString::fromUtf8(readFile(path(QStringLiteral("Kaleidon.ini"))));
    }

    // Scans every top-level widget and reports true if any is a TrayFallbackWindow, so a fallback
    // tray window left after quitting fails the test.
    bool fallbackIconExists() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<platform::TrayFallbackWindow *>(w))
                return true;
        return false;
    }

    // Starts with a wallpaper of its own on the desktop, then changes it once.
    void startAndChange()
    {
        // The dark magenta colour lets expectDesktopRestored recognise this picture on the desktop
        // after the quit.
        original_ = writeColourPicture(QStringLiteral("original.png"), 20, 20, Qt::darkMagenta);
        setRegistryValue(kDesktopKey, QStringLiteral("Wallpaper"), original_);
        setRegistryValue(kDesktopKey, QStringLiteral("TileWallpaper"), QStringLiteral("0"));
        // The origins are set to 3 and 4 here, but expectDesktopRestored expects them empty, so
        // the quit is checked to clear them rather than write these values back.
        setRegistryValue(kDesktopKey, QStringLiteral("WallpaperOriginX"), QStringLiteral("3"));
        setRegistryValue(kDesktopKey, QStringLiteral("WallpaperOriginY"), QStringLiteral("4"));
        // Three pictures; a true first settings argument is the seconds mode, as the viewer test's
        // cases show.
        startWith(pictureLines(3), settings(true, QStringLiteral("5"), false));
        form().scheduler().changeNow();
        // After one change picture 1 is shown tiled, so TileWallpaper "1" differs from the "0" set
        // above and the restore has something to undo.
        ASSERT_EQ(desktopColour(), colour(1));
        ASSERT_EQ(desktopValue("TileWallpaper"), QStringLiteral("1"));
    }

    void expectDesktopRestored()
    {
        EXPECT_EQ(desktopValue("Wallpaper"), original_);
        EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
        EXPECT_EQ(desktopValue("WallpaperOriginX"), QString());
        EXPECT_EQ(desktopValue("WallpaperOriginY"), QString());
        // Centred once, as the empty origins say.
        EXPECT_EQ(desktopColour(), QColor(Qt::darkMagenta));
    }

    // Used while a quit is refused: the icon is still shown, the registry still names the
    // program's own saved bitmap, and picture 1 is still on the desktop.
    void expectStillRunning()
    {
        EXPECT_TRUE(form().trayIcon().isShown());
        EXPECT_EQ(desktopValue("Wallpaper"), form().wallpaper().savedBitmapPath());
        EXPECT_EQ(desktopColour(), colour(1));
    }

    QString original_;
};

TEST_F(ShutdownTest, NormalQuitGivesTheDesktopBackItsWallpaper)
{
    startAndChange();
    // Snapshot taken before closing, so the test can tell that close wrote the file anew.
    const QString before = settingsText();
    EXPECT_TRUE(form().close());
    expectDesktopRestored();
    EXPECT_FALSE(form().trayIcon().isShown());
    EXPECT_FALSE(fallbackIconExists());
    EXPECT_FALSE(controls().Timer1->isActive());
    // The settings of the moment, with the entry after the current one next.
    const QString after = settingsText();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains(QStringLiteral("NEXTWP=")));
    // Entry 1 of three is among the last two: entry 0 comes next.
    EXPECT_TRUE(after.contains(QStringLiteral("INDEX=0\r\n")));
    // Lines end in CR LF, so including "\r\n" pins the whole value, and "TIMER=5" comes from the
    // "5" given to settings.
    EXPECT_TRUE(after.contains(QStringLiteral("TIMER=5\r\n")));
    // A second close finds nothing left to do.
    EXPECT_TRUE(form().close());
    // The second close still returns true, yet the file stays byte for byte the same.
    EXPECT_EQ(settingsText(), after);
}

TEST_F(ShutdownTest, EveryQuitCommandEndsInTheSameUnload)
{
    // The same fixture runs all three commands; each pass restarts with startAndChange.
    for (const char *name : {"mnuQuit", "mnuEnd", "mnuExit"}) {
        SCOPED_TRACE(name);
        startAndChange();
        const bool withoutSaving = QByteArray(name) == "mnuExit";
        // Only mnuExit starts with a pending list change, so only that command has changes to
        // throw away.
        state().ListChanged = withoutSaving;
        // Removing the settings file shows that every command, mnuExit included, writes it again.
        QFile::remove(path(QStringLiteral("Kaleidon.ini")));
        // The list file must come out unchanged for all three commands.
        const QByteArray list = readFile(path(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt")));
        auto *entry = form().findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        expectDesktopRestored();
        EXPECT_FALSE(form().trayIcon().isShown());
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kaleidon.ini"))));
        EXPECT_EQ(readFile(path(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"))), list);
        // "変更を保存しないで終了" forgets the list's changes first.
        if (withoutSaving) {
            EXPECT_FALSE(state().ListChanged);
        }
    }
}

TEST_F(ShutdownTest, QuitIsRefusedWhileTheProgressBarShows)
{
    startAndChange();
    QFile::remove(path(QStringLiteral("Kaleidon.ini")));
    // Puts the form into its busy state, which shows the progress bar, until EndBusy.
    form().busy().BeginBusy(QStringLiteral("x"), 10);
    EXPECT_FALSE(form().close());
    // Calling Form_Unload directly is refused as well, so the refusal does not hang on close
    // alone.
    EXPECT_FALSE(form().Form_Unload());
    controls().mnuEnd->trigger();
    expectStillRunning();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kaleidon.ini"))));
    // The timer keeps running because nothing was unloaded.
    EXPECT_TRUE(controls().Timer1->isActive());

    form().busy().EndBusy();
    EXPECT_TRUE(form().close());
    expectDesktopRestored();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kaleidon.ini"))));
}

TEST_F(ShutdownTest, TerminationSignalQuitsWhenTheLongOperationEnds)
{
    startAndChange();
    QFile::remove(path(QStringLiteral("Kaleidon.ini")));
    form().busy().BeginBusy(QStringLiteral("x"), 10);
    // The signal arrives during the busy state; 600 ms of events give it time to act, and nothing
    // may have quit by then.
    std::raise(SIGTERM);
    runEventsFor(600);
    expectStillRunning();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kaleidon.ini"))));

    form().busy().EndBusy();
    // No new quit is requested: the postponed quit runs once EndBusy ends the busy state, and
    // waitFor polls until the icon is gone.
    EXPECT_TRUE(waitFor([this] { return !form().trayIcon().isShown(); }));
    expectDesktopRestored();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kaleidon.ini"))));
}

TEST_F(ShutdownTest, HangUpAndInterruptQuitAsTheCloseCommandDoes)
{
    for (int signal : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        startAndChange();
        std::raise(signal);
        EXPECT_TRUE(waitFor([this] { return !form().trayIcon().isShown(); }));
        expectDesktopRestored();
    }
}

// A logout must not hang on a box nobody can answer: the failure is reported on
// standard error and the status line, and the quit goes on.
TEST_F(ShutdownTest, TerminationSignalWithUnwritableSettingsEndsWithoutABox)
{
    startAndChange();
    // The settings file's bytes are kept to prove the failed save left it untouched.
    const QString ini = state().IniPath;
    const QByteArray before = readFile(ini);
    const QByteArray folder = QFile::encodeName(workDir());
    // Mode 0555 makes the work folder read-only so the save on quit fails; 0755 gives write access
    // back after the quit.
    ASSERT_EQ(chmod(folder.constData(), 0555), 0);
    {
        testing_support::ScopedFilePermissionChecks checks;
        std::raise(SIGTERM);
        EXPECT_TRUE(waitFor([this] { return !form().trayIcon().isShown(); }));
    }
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    expectDesktopRestored();
    EXPECT_EQ(readFile(ini), before);

    const QString title = QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ保存エラー");
    const QString said
            = QStringLiteral("設定ﾌｧｲﾙ ") + ini + QStringLiteral(" に保存できませんでした。");
    // Exactly one box is recorded, answered with Ok without anyone pressing it.
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, title);
    // The box text is the message followed by a carriage return, with more text after it.
    EXPECT_TRUE(dialogs().shown()[0].text.startsWith(said + QChar(13)));
    EXPECT_EQ(dialogs().shown()[0].answer, QMessageBox::Ok);
    // One line: the box's line break became a space.
    EXPECT_TRUE(
            controls().Label2->text().startsWith(title + QStringLiteral(": ") + said + QChar(' ')))
            << controls().Label2->text().toStdString();
}

TEST_F(ShutdownTest, HiddenViewersStartedForChangesEndWithTheProgram)
{
    // Changes in seconds mode by the timer, and in manual mode by the tray icon.
    const struct
    {
        const char *what;
        bool timed;
        std::function<void()> change;
    } cases[] = {
            {"seconds mode", true,
             [this] {
                 form().scheduler().changeNow();
             }},
            {"manual mode", false,
             [this] {
                 form().trayIcon().deliver(platform::WM_LBUTTONDOWN);
             }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        startWith(pictureLines(3), settings(c.timed, QStringLiteral("5"), true));
        c.change();
        ASSERT_EQ(desktopColour(), colour(1));
        // The change started exactly one viewer, and that is the hidden one.
        ASSERT_EQ(runningViewers().size(), 1);
        const qint64 hidden = runningViewers().front();
        // A viewer the user started stays.
        testing_support::QpProcess own;
        ASSERT_TRUE(own.start());

        EXPECT_TRUE(form().close());
        // close returns before the viewer process is gone, so waitFor polls until it disappears.
        EXPECT_TRUE(waitFor([hidden] { return !runningViewers().contains(hidden); }));
        // Afterwards the only viewer left is the one this test started itself.
        EXPECT_EQ(runningViewers(), QList<qint64>{own.pid()});
    }
}

TEST_F(ShutdownTest, ViewersShowingPicturesTheUserAskedForStay)
{
    startWith(pictureLines(3), settings(false, QStringLiteral("5"), true));
    form().scheduler().changeNow();
    ASSERT_EQ(runningViewers().size(), 1);
    // Two pictures shown at once: the hidden viewer is quit and one is started for each.
    selectListRows({1, 2});
    // The list pane must be active for Command3 to show the selected rows 1 and 2.
    ASSERT_EQ(state().ActivePane, core::ActivePaneCode::List);
    controls().Command3->click();
    const QList<qint64> shown = runningViewers();
    // Two viewers now run; the hidden one has been replaced by them.
    ASSERT_EQ(shown.size(), 2);

    EXPECT_TRUE(form().close());
    // 300 ms of events give any ending of viewers time to happen; the list of viewers must stay as
    // it was.
    runEventsFor(300);
    EXPECT_EQ(runningViewers(), shown);
}

TEST_F(ShutdownTest, NoWallpaperAtStartUpLeavesTheColourAlone)
{
    setRegistryValue(kDesktopKey, QStringLiteral("Wallpaper"), QStringLiteral("(None)"));
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), true));
    form().scheduler().changeNow();
    ASSERT_EQ(desktopColour(), colour(1));
    EXPECT_TRUE(form().close());
    // "(None)" goes back into the registry as it was at start-up.
    EXPECT_EQ(desktopValue("Wallpaper"), QStringLiteral("(None)"));
    // The store's default background colour "0 128 128".
    EXPECT_EQ(desktopColour(), QColor(0, 128, 128));
}

} // namespace
