// GNOME Shell, headless with two virtual monitors of different sizes: the shell's own
// screenshot shows the user's picture first, then the picture Kaleidon composed for
// each monitor (a centred entry in the middle of each, a tiled one from each monitor's
// centre), and the user's picture again once Kaleidon has quit.
#include "support/desktop_pixels.h"
#include "support/desktop_screenshots.h"
#include "support/gnome_shell.h"
#include "support/randr_monitors.h"
#include "support/wait_for.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/shell_desktop_test.h"
#include "support/x11_windows.h"

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;

// The top bar covers the top of the primary monitor.
constexpr int kTopBar = 40;

// The folder name (the id) of GNOME's AppIndicator extension, empty when it is not
// installed.
QString appIndicatorExtension()
{
    const QStringList found = QDir(QStringLiteral("/usr/share/gnome-shell/extensions"))
                                      .entryList({QStringLiteral("*appindicator*")}, QDir::Dirs);
    return found.isEmpty() ? QString() : found.first();
}

// A method called over the session bus (the arguments after "gdbus call --session").
QString gdbus(const QStringList &arguments)
{
    QByteArray output;
    runTool(QStringLiteral("gdbus"),
            QStringList{QStringLiteral("call"), QStringLiteral("--session")} + arguments, &output);
    return QString::fromUtf8(output).trimmed();
}

QString gsettings(const QStringList &arguments)
{
    QByteArray output;
    runTool(QStringLiteral("gsettings"), arguments, &output);
    return QString::fromUtf8(output).trimmed();
}

class GnomeShellDesktopTest : public ShellDesktopTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDesktopTest::SetUp());
        // The user's picture, zoomed over each monitor.
        const QString uri = QUrl::fromLocalFile(writeUserPicture()).toString();
        for (const char *key : {"picture-uri", "picture-uri-dark"})
            gsettings({QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                       QLatin1String(key), uri});
        gsettings({QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                   QStringLiteral("picture-options"), QStringLiteral("zoom")});
        // Status icons in the top bar, as the package recommends.
        if (!appIndicatorExtension().isEmpty())
            gsettings({QStringLiteral("set"), QStringLiteral("org.gnome.shell"),
                       QStringLiteral("enabled-extensions"),
                       QStringLiteral("['%1']").arg(appIndicatorExtension())});
        const QString failure = shell_.start({QSize(640, 480), QSize(800, 600)},
                                             path(QStringLiteral("gnome-shell.log")));
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        // The program's display has the shell's monitors at the shell's places.
        monitors_ = shell_.monitors();
        ASSERT_EQ(monitors_.size(), 2);
        ASSERT_NO_FATAL_FAILURE(startDisplay(monitors_));
    }

    QImage screenshot(const char *name)
    {
        return shell_.screenshot(path(QString::fromLatin1(name) + QStringLiteral(".png")));
    }

    // Waits until the shell's screenshot shows the pixel; the last screenshot in shown.
    bool showsSoon(QPoint p, QRgb colour, QImage &shown)
    {
        return waitFor([&] {
            shown = screenshot("waiting");
            return !shown.isNull() && shown.valid(p) && nearColour(shown.pixel(p), colour);
        });
    }

    void expectUserPicture(const QImage &shown)
    {
        ASSERT_EQ(shown.size(), spanOf(monitors_).size());
        for (const QRect &m : monitors_)
            for (const QPoint p : {m.center(), m.bottomLeft(), m.bottomRight() - QPoint(1, 1)})
                EXPECT_TRUE(nearColour(shown.pixel(p), kUserPicture))
                        << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);
    }

    HeadlessGnomeShell shell_;
    QList<QRect> monitors_;
};

TEST_F(GnomeShellDesktopTest, TheShellDrawsEachMonitorsPictureAndTheUsersAgainAtQuit)
{
    QImage shown;
    const QPoint second = monitors_[1].center();
    ASSERT_TRUE(showsSoon(second, kUserPicture, shown))
            << "the shell does not show the user's picture";
    ASSERT_NO_FATAL_FAILURE(expectUserPicture(shown));

    ASSERT_NO_FATAL_FAILURE(startWithTiledAndCentred(kRed));

    // The centred entry: in the middle of each monitor, the colour around it.
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
    ASSERT_TRUE(showsSoon(second, kRed, shown)) << "the shell does not show the centred picture";
    for (const QRect &m : monitors_) {
        SCOPED_TRACE(m.x());
        expectCentredPicture(shown, m, QSize(100, 60), kRed, kDesktopBackground);
        for (const QPoint p :
             {QPoint(m.x() + 4, m.bottom() - 4), QPoint(m.right() - 4, m.y() + kTopBar)})
            EXPECT_TRUE(nearColour(shown.pixel(p), kDesktopBackground))
                    << p.x() << "," << p.y() << ": " << std::hex << shown.pixel(p);
    }

    // The tiled entry: tiles from where a centred one would sit, on each monitor.
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--next")));
    ASSERT_TRUE(showsSoon(second, tiledPixel(tile_, monitors_[1], second), shown))
            << "the shell does not show the tiled picture";
    const QRect topBar(monitors_[0].topLeft(), QSize(monitors_[0].width(), kTopBar));
    for (const QRect &m : monitors_) {
        SCOPED_TRACE(m.x());
        expectTiledPicture(shown, m, tile_, {topBar});
    }

    ASSERT_NO_FATAL_FAILURE(quitProgram());
    ASSERT_TRUE(showsSoon(second, kUserPicture, shown))
            << "the shell does not show the user's picture again";
    expectUserPicture(shown);
}

TEST_F(GnomeShellDesktopTest, TheTopBarShowsTheIconAndItsMenuOpensTheWindow)
{
    if (appIndicatorExtension().isEmpty())
        GTEST_SKIP() << "GNOME's AppIndicator extension is not installed (scripts/deps.sh "
                        "installs gnome-shell-extension-appindicator)";
    const QString red = writeColourPicture(QStringLiteral("red.png"), 100, 60, QColor(kRed));
    ASSERT_NO_FATAL_FAILURE(startProgramWith({QStringLiteral("CN ") + red}));

    // The watcher's items are "BUS-NAME@/PATH" or "BUS-NAME/PATH": one is the program's.
    QString items;
    QString name;
    ASSERT_TRUE(waitFor([&] {
        items = gdbus({QStringLiteral("--dest"), QStringLiteral("org.kde.StatusNotifierWatcher"),
                       QStringLiteral("--object-path"), QStringLiteral("/StatusNotifierWatcher"),
                       QStringLiteral("--method"),
                       QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                       QStringLiteral("org.kde.StatusNotifierWatcher"),
                       QStringLiteral("RegisteredStatusNotifierItems")});
        static const QRegularExpression item(QStringLiteral("'([^'@/]+)[@/]"));
        for (auto it = item.globalMatch(items); it.hasNext();) {
            const QString candidate = it.next().captured(1);
            if (gdbus({QStringLiteral("--dest"), QStringLiteral("org.freedesktop.DBus"),
                       QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("--method"),
                       QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
                       candidate})
                == QStringLiteral("(uint32 %1,)").arg(kaleidon_.processId()))
                name = candidate;
        }
        return !name.isEmpty();
    })) << "the watcher lists no item of the program: "
        << items.toStdString();

    // The top bar's indicator for it has the tray menu; its "プロパティ" opens the window.
    // The entry is chosen as the indicator does on a click: the item's "clicked" event.
    const QString script = QStringLiteral(
            "let found = 'no indicator';"
            "for (const [key, indicator] of Object.entries(Main.panel.statusArea)) {"
            "    if (!key.includes('%1'))"
            "        continue;"
            "    indicator.menu.open();"
            "    const entry = indicator.menu._getMenuItems().find("
            "            i => i.label && i.label.text === 'プロパティ');"
            "    found = entry ? 'chosen' : 'no entry';"
            "    if (entry) {"
            "        entry._dbusItem.handleEvent('clicked', imports.gi.GLib.Variant.new('i', 0), "
            "0);"
            "        indicator.menu.close();"
            "    }"
            "}"
            "found");
    QString answer;
    ASSERT_TRUE(waitFor([&] {
        answer = shell_.eval(script.arg(name));
        return answer == QLatin1String("(true, '\"chosen\"')");
    })) << answer.toStdString();
    const DisplayPtr programDisplay = openDisplay();
    ASSERT_TRUE(programDisplay);
    XErrorCounter errors;
    QStringList windows;
    EXPECT_TRUE(waitFor([&] {
        windows = viewableWindowNames(programDisplay.get());
        return windows.filter(QStringLiteral("Kaleidon壁紙ﾘｽﾄ")).size() == 1;
    })) << "the window did not open: "
        << windows.join(QLatin1Char('|')).toStdString();
}

} // namespace
