// A desktop with no notification area at all (a bare X server): the program's icon
// window stands in, named for what it is, and the application menu's actions (those of
// the desktop entry) reach the running program.
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/wait_for.h"

#include <QFile>
#include <QMap>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/shell_desktop_test.h"
#include "support/x11_windows.h"

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffc01010;
constexpr QRgb kBlue = 0xff1010c0;

// The desktop entry's actions: each action's id and its command line, the program named
// by the built one's path.
QMap<QString, QStringList> desktopActions()
{
    QFile file(QStringLiteral(KALEIDON_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QStringList> actions;
    QString action;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("[Desktop Action ")))
            action = line.mid(16).chopped(1);
        else if (line.startsWith(QLatin1String("[")))
            action.clear();
        else if (!action.isEmpty() && line.startsWith(QLatin1String("Exec=")))
            actions.insert(action, line.mid(5).split(QLatin1Char(' ')));
    }
    return actions;
}

class NoTrayHostTest : public ShellDesktopTest
{
protected:
    void runAction(const QStringList &command)
    {
        ASSERT_FALSE(command.isEmpty());
        ASSERT_EQ(command.first(), QStringLiteral("kaleidon"));
        const Finished done
                = runToEnd(binDir() + QStringLiteral("/kaleidon"), command.mid(1), workDir());
        ASSERT_EQ(done.exitCode, 0)
                << command.join(QLatin1Char(' ')).toStdString() << ": " << done.err.toStdString();
    }
};

TEST_F(NoTrayHostTest, TheIconWindowStandsInAndTheApplicationMenusActionsWork)
{
    const QMap<QString, QStringList> actions = desktopActions();
    ASSERT_EQ(
            actions.keys(),
            (QStringList{QStringLiteral("next"), QStringLiteral("quit"), QStringLiteral("show")}));

    ASSERT_NO_FATAL_FAILURE(startDisplay({QRect(0, 0, 800, 600)}));
    ASSERT_TRUE(platform::RegistryStore().setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                                                   QStringLiteral("x11")));
    const QString red = writeColourPicture(QStringLiteral("red.png"), 16, 16, QColor(kRed));
    const QString blue = writeColourPicture(QStringLiteral("blue.png"), 16, 16, QColor(kBlue));
    ASSERT_NO_FATAL_FAILURE(
            startProgramWith({QStringLiteral("CN ") + red, QStringLiteral("CN ") + blue}));

    const DisplayPtr bare = openDisplay();
    ASSERT_TRUE(bare);
    XErrorCounter errors;
    QStringList windows;
    EXPECT_TRUE(waitFor([&] {
        windows = viewableWindowNames(bare.get());
        return windows.contains(QStringLiteral("Kaleidon ver1.65"));
    })) << "no icon window: "
        << windows.join(QLatin1Char('|')).toStdString();

    ASSERT_NO_FATAL_FAILURE(runAction(actions.value(QStringLiteral("next"))));
    EXPECT_EQ(rootMiddlePixel(bare.get(), errors), std::optional<QRgb>(kBlue));

    ASSERT_NO_FATAL_FAILURE(runAction(actions.value(QStringLiteral("show"))));
    EXPECT_TRUE(waitFor([&] {
        windows = viewableWindowNames(bare.get());
        return !windows.filter(QStringLiteral("Kaleidon壁紙ﾘｽﾄ")).isEmpty();
    })) << "the window did not open: "
        << windows.join(QLatin1Char('|')).toStdString();

    ASSERT_NO_FATAL_FAILURE(runAction(actions.value(QStringLiteral("quit"))));
    ASSERT_TRUE(kaleidon_.waitForFinished(30000));
    EXPECT_EQ(kaleidon_.exitCode(), 0);
}

} // namespace
