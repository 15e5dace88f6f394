// KDE Plasma cannot run here: a stand-in for its shell's scripting interface on a
// session bus of the test's own records the scripts Kaleidon sends.
#include "changer/scheduler.h"
#include "platform/desktop/files.h"
#include "platform/screen_metrics.h"
#include "support/desktop_sessions.h"
#include "support/registry_keys.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

using namespace testing_support;

// Owns org.kde.plasmashell and writes each script it is given to script-<n>.js.
constexpr char kStandIn[] = R"(
import sys, os, dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
folder = sys.argv[1]
class Shell(dbus.service.Object):
    count = 0
    @dbus.service.method("org.kde.PlasmaShell", in_signature="s", out_signature="")
    def evaluateScript(self, script):
        Shell.count += 1
        with open(os.path.join(folder, "script-%d.js" % Shell.count), "w") as f:
            f.write(script)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.kde.plasmashell", bus)
Shell(bus, "/PlasmaShell")
GLib.MainLoop().run()
)";

class PlasmaDesktopTest : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        ASSERT_TRUE(bus_.start());
        const QString program = writeFile(QStringLiteral("plasma_standin.py"), kStandIn);
        scripts_ = path(QStringLiteral("scripts"));
        ASSERT_TRUE(QDir().mkpath(scripts_));
        ASSERT_TRUE(shell_.start(QStringLiteral("/usr/bin/python3"), {program, scripts_}));
        ASSERT_TRUE(
                waitFor([this] { return bus_.hasOwner(QStringLiteral("org.kde.plasmashell")); }));
        // The shell's configuration as Plasma writes it.
        const QString config
                = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        ASSERT_TRUE(QDir().mkpath(config));
        QFile file(config + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Containments][1]\n"
                   "plugin=org.kde.plasma.folder\n"
                   "wallpaperplugin=org.kde.image\n\n"
                   "[Containments][1][Wallpaper][org.kde.image][General]\n"
                   "FillMode=2\n"
                   "Image=file:///home/u/Pictures/mountain.jpg\n");
    }

    void TearDown() override
    {
        shell_.stop();
        SchedulerFixture::TearDown();
    }

    QString script(int n) const
    {
        return QString::fromUtf8(readFile(scripts_ + QStringLiteral("/script-%1.js").arg(n)));
    }

    PrivateSessionBus bus_;
    ChildProcess shell_;
    QString scripts_;
};

TEST_F(PlasmaDesktopTest, EachScreenGetsItsPictureAndQuitGivesTheOldOneBack)
{
    setRegistryValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("auto"));
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    startWith(pictureLines(2), settings(false, QStringLiteral("5"), false));
    form().scheduler().changeNow();

    const QString shown = script(1);
    ASSERT_FALSE(shown.isEmpty());
    // The offscreen screen's geometry names the picture made for it.
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const QRegularExpression entry(QStringLiteral("\"0,0,%1,%2\": \"(file://[^\"]+)\"")
                                           .arg(m.widthPixels)
                                           .arg(m.heightPixels));
    const QRegularExpressionMatch match = entry.match(shown);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(shown);
    const QString picture = QUrl(match.captured(1)).toLocalFile();
    EXPECT_TRUE(platform::isDesktopPictureFile(picture));
    EXPECT_EQ(QImage(picture).size(), QSize(m.widthPixels, m.heightPixels));
    EXPECT_TRUE(shown.contains(QStringLiteral("d.wallpaperPlugin = \"org.kde.image\";")));
    EXPECT_TRUE(shown.contains(QStringLiteral("d.writeConfig(\"FillMode\", 6);")));

    EXPECT_TRUE(form().close());
    const QString givenBack = script(2);
    EXPECT_TRUE(givenBack.contains(
            QStringLiteral("\"1\": {plugin: \"org.kde.image\", image: "
                           "\"file:///home/u/Pictures/mountain.jpg\", fill: \"2\"},")))
            << qPrintable(givenBack);
    EXPECT_TRUE(script(3).isEmpty());
    qunsetenv("XDG_CURRENT_DESKTOP");
}

} // namespace
