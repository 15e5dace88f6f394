// sway, headless with the pixman renderer, as a real compositor: the picture Kaleidon
// hands it is on the output (grim takes the screenshot), and at quit sway shows what it
// showed before.
#include "platform/desktop/session.h"
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "support/desktop_sessions.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <QDir>
#include <QImage>
#include <unistd.h>

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kBackground = 0xff0a141e;

class SwayDesktopTest : public KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        // sway refuses to run as root: then it runs as nobody, who must read the
        // test's files and own its runtime folder.
        asRoot_ = ::geteuid() == 0;
        QDir base(workDir());
        base.cdUp();
        for (const QString &folder :
             {base.path(), base.filePath(QStringLiteral("data")), workDir()})
            ASSERT_TRUE(chmod(folder, "755"));
        runtime_ = base.filePath(QStringLiteral("sway-runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        QFile::setPermissions(
                runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (asRoot_) {
            ASSERT_TRUE(
                    runTool(QStringLiteral("chown"), {QStringLiteral("nobody:nogroup"), runtime_}));
        }
        const QString config = writeFile(QStringLiteral("sway.conf"),
                                         "output HEADLESS-1 resolution 640x480\n"
                                         "xwayland disable\n");
        ASSERT_TRUE(chmod(config, "644"));

        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), workDir());
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment_ = environment;
        ASSERT_TRUE(sway_.start(asRoot_ ? QStringLiteral("setpriv") : QStringLiteral("sway"),
                                asNobody({QStringLiteral("sway"), QStringLiteral("-c"), config}),
                                environment));
        QString socket;
        QString wayland;
        ASSERT_TRUE(waitFor([&] {
            const QDir dir(runtime_);
            const QStringList ipc
                    = dir.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
            const QStringList display = dir.entryList({QStringLiteral("wayland-?")}, QDir::System);
            if (ipc.isEmpty() || display.isEmpty())
                return false;
            socket = dir.filePath(ipc.first());
            wayland = display.first();
            return true;
        })) << "sway did not start";
        environment_.insert(QStringLiteral("SWAYSOCK"), socket);
        environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        qputenv("SWAYSOCK", socket.toLocal8Bit());
        // Its full path: this process's runtime folder is not sway's.
        qputenv("WAYLAND_DISPLAY", QDir(runtime_).filePath(wayland).toLocal8Bit());
        ASSERT_TRUE(waitFor([] {
            return runTool(QStringLiteral("swaymsg"),
                           {QStringLiteral("-t"), QStringLiteral("get_outputs")});
        }));
    }

    void TearDown() override
    {
        sway_.stop();
        qunsetenv("SWAYSOCK");
        qunsetenv("WAYLAND_DISPLAY");
        KaleidonTest::TearDown();
    }

    static bool chmod(const QString &path, const char *mode)
    {
        return runTool(QStringLiteral("chmod"), {QLatin1String(mode), path});
    }

    QStringList asNobody(const QStringList &command) const
    {
        if (!asRoot_)
            return command.mid(1);
        return QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                           QStringLiteral("--clear-groups")}
        + command;
    }

    // A screenshot of the output, taken by grim as sway's own user.
    QImage screenshot()
    {
        const QString file = QDir(runtime_).filePath(QStringLiteral("shot.png"));
        QFile::remove(file);
        QProcess grim;
        grim.setProcessEnvironment(environment_);
        grim.start(asRoot_ ? QStringLiteral("setpriv") : QStringLiteral("grim"),
                   asNobody({QStringLiteral("grim"), file}));
        if (!grim.waitForFinished(30000) || grim.exitCode() != 0)
            return {};
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    bool showsCentred(QRgb picture, QRgb background)
    {
        const QImage shot = screenshot();
        return shot.size() == QSize(640, 480) && shot.pixel(320, 240) == picture
                && shot.pixel(270, 215) == picture && shot.pixel(369, 264) == picture
                && shot.pixel(269, 240) == background && shot.pixel(5, 5) == background;
    }

    bool showsOnly(QRgb colour)
    {
        const QImage shot = screenshot();
        return !shot.isNull() && shot.pixel(320, 240) == colour && shot.pixel(5, 5) == colour;
    }

    bool asRoot_ = false;
    QString runtime_;
    ChildProcess sway_;
    QProcessEnvironment environment_;
};

TEST_F(SwayDesktopTest, ThePictureIsOnTheOutputAndSwaysOwnComesBack)
{
    // What the user's sway shows: a picture of its own, set through sway.
    QImage own(640, 480, QImage::Format_RGB32);
    own.fill(kBlue);
    const QString ownFile = path(QStringLiteral("own.png"));
    ASSERT_TRUE(own.save(ownFile, "PNG"));
    ASSERT_TRUE(runTool(QStringLiteral("swaymsg"),
                        {QStringLiteral("output * bg \"'%1'\" fill").arg(ownFile)}));
    ASSERT_TRUE(waitFor([this] { return showsOnly(kBlue); }));

    platform::RegistryStore store;
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("auto")));
    ASSERT_TRUE(
            store.setValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30")));
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(kRed);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));

    platform::DesktopSession session;
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    EXPECT_TRUE(waitFor([this] { return showsCentred(kRed, kBackground); }))
            << "the output does not show the picture";

    session.restore();
    EXPECT_TRUE(waitFor([this] { return showsOnly(kBlue); })) << "sway's own picture is not back";
}

TEST_F(SwayDesktopTest, WithoutAPictureBeforeSwaysOwnColourComesBack)
{
    const QImage before = screenshot();
    ASSERT_FALSE(before.isNull());
    platform::RegistryStore store;
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("sway")));
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(kRed);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));

    platform::DesktopSession session;
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    EXPECT_TRUE(waitFor([this] { return screenshot().pixel(320, 240) == kRed; }));
    session.restore();
    EXPECT_TRUE(waitFor([this, &before] { return screenshot() == before; }))
            << "the output differs from before";
}

TEST_F(SwayDesktopTest, AnotherCompositorGetsASwaybgOfKaleidonsOwnUntilQuit)
{
    const QImage before = screenshot();
    ASSERT_FALSE(before.isNull());
    platform::RegistryStore store;
    ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                               QStringLiteral("swaybg")));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(kRed);
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));

    platform::DesktopSession session;
    ASSERT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, file, 3));
    // The program's own screen need not be the output's size: swaybg fills the output.
    EXPECT_TRUE(waitFor([this] {
        const QImage shot = screenshot();
        return !shot.isNull() && shot.pixel(320, 240) == kRed && shot.pixel(5, 5) != kRed;
    }));
    session.restore();
    EXPECT_TRUE(waitFor([this, &before] { return screenshot() == before; }))
            << "the output differs from before";
}

} // namespace
