// These before Xlib, which the fixture's header brings: its macros (Status, None) break
// them.
// clang-format off
#include "platform/registry_store.h"
#include "platform/text_file.h"
#include "support/randr_monitors.h"
#include "support/registry_keys.h"
#include "support/wait_for.h"
#include "support/shell_desktop_test.h"
// clang-format on

namespace testing_support {

void ShellDesktopTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(RootWallpaperTest::SetUp());
    platform::RegistryStore store;
    ASSERT_TRUE(
            store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"), QStringLiteral("auto")));
    ASSERT_TRUE(sessionBus_.start(path(QStringLiteral("session-bus.log"))));
    ASSERT_TRUE(systemBus_.start(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

void ShellDesktopTest::startDisplay(const QList<QRect> &monitors)
{
    const QRect span = spanOf(monitors);
    ASSERT_TRUE(display_.start(span.right() + 1, span.bottom() + 1));
    if (monitors.size() > 1) {
        ASSERT_TRUE(setRandrMonitors(monitors));
    }
    screen_ = openDisplay();
    ASSERT_TRUE(screen_);
    screenSize_ = QSize(span.right() + 1, span.bottom() + 1);
}

QImage ShellDesktopTest::screenPixels()
{
    return testing_support::grab(screen_.get(), DefaultRootWindow(screen_.get()),
                                 screenSize_.width(), screenSize_.height());
}

bool ShellDesktopTest::screenShowsSoon(QPoint p, QRgb colour, QImage &shown)
{
    return waitFor([&] {
        shown = screenPixels();
        return !shown.isNull() && nearColour(shown.pixel(p), colour);
    });
}

QImage ShellDesktopTest::settledScreen()
{
    QImage last = screenPixels();
    QImage now;
    waitFor([&] {
        runEventsFor(150);
        now = screenPixels();
        const bool same = now == last;
        last = now;
        return same;
    });
    return now;
}

QString ShellDesktopTest::writeUserPicture()
{
    return writeColourPicture(QStringLiteral("user.png"), 64, 64, QColor(kUserPicture));
}

void ShellDesktopTest::startProgramWith(const QStringList &lines)
{
    ASSERT_TRUE(platform::writeTextFile(path(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt")),
                                        QStringList{QStringLiteral("Kaleidon")} + lines));
    ASSERT_TRUE(platform::writeTextFile(path(QStringLiteral("Kaleidon_LoadCount.txt")),
                                        {QStringLiteral("5")}));
    // Settings of an earlier start (no help window as at the very first) without a change
    // at start.
    ASSERT_TRUE(
            platform::writeTextFile(path(QStringLiteral("Kaleidon.ini")),
                                    {QStringLiteral("Kaleidon"), QStringLiteral("STARTCHG=OFF")}));
    ASSERT_NO_FATAL_FAILURE(startProgram(workDir()));
    ASSERT_TRUE(waitUntilServing(kaleidon_)) << "the program does not listen";
}

void ShellDesktopTest::startWithTiledAndCentred(QRgb centredColour)
{
    const QString centred
            = writeColourPicture(QStringLiteral("centred.png"), 100, 60, QColor(centredColour));
    const QString tiled = path(QStringLiteral("tile.png"));
    ASSERT_TRUE(tile_.save(tiled));
    startProgramWith({QStringLiteral("TN ") + tiled, QStringLiteral("CN ") + centred});
}

void ShellDesktopTest::command(const QString &option)
{
    const Finished done = runToEnd(binDir() + QStringLiteral("/kaleidon"), {option}, workDir());
    ASSERT_EQ(done.exitCode, 0) << option.toStdString() << ": " << done.err.toStdString();
}

void ShellDesktopTest::quitProgram()
{
    ASSERT_NO_FATAL_FAILURE(command(QStringLiteral("--quit")));
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
}

} // namespace testing_support
