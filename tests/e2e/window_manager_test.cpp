// The real program under a real window manager (openbox on the test's X server): the
// window that "OK(&Q)" sends to the tray opens again with --show, every time, and is on
// the screen when --show returns; and the window manager calls that the program's window
// opening stands on.
#include "platform/window_manager.h"
#include "support/wait_for.h"
#include "support/x11_input.h"

#include <QProcess>
#include <QWidget>
#include <optional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

using testing_support::Finished;
using testing_support::runToEnd;
using testing_support::waitFor;
using testing_support::xdotool;
using namespace std::chrono_literals;

class WindowManagerTest : public testing_support::RootWallpaperTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RootWallpaperTest::SetUp());
        program_ = testing_support::binDir() + QStringLiteral("/kaleidon");
        openbox_.setProcessChannelMode(QProcess::ForwardedChannels);
        openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(openbox_.waitForStarted(10000)) << "openbox does not start";
        ASSERT_TRUE(waitFor([&] { return windowManagerRuns(); }))
                << "openbox does not manage the display";
    }

    void TearDown() override
    {
        stopProgram();
        if (openbox_.state() != QProcess::NotRunning) {
            openbox_.terminate();
            if (!openbox_.waitForFinished(10000)) {
                openbox_.kill();
                openbox_.waitForFinished(10000);
            }
        }
        RootWallpaperTest::TearDown();
    }

    // Whether a window manager runs: the window _NET_SUPPORTING_WM_CHECK names exists.
    bool windowManagerRuns()
    {
        const std::optional<long> check = firstLong(
                root, XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW);
        XWindowAttributes attributes = {};
        xErrors->reset();
        return check
                && XGetWindowAttributes(display.get(), static_cast<Window>(*check), &attributes)
                && xErrors->count() == 0;
    }

    std::optional<long> firstLong(Window window, Atom property, Atom type)
    {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        xErrors->reset();
        if (XGetWindowProperty(display.get(), window, property, 0, 1, False, type, &actual, &format,
                               &count, &after, &data)
                    != Success
            || !data)
            return std::nullopt;
        std::optional<long> value;
        if (actual == type && format == 32 && count == 1)
            value = *reinterpret_cast<const long *>(data);
        XFree(data);
        return value;
    }

    // The main window (its title names the list file), anywhere in the tree.
    std::optional<Window> mainWindow(Window window)
    {
        Display *d = display.get();
        unsigned char *data = nullptr;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                               &data)
                    == Success
            && data) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                                   static_cast<qsizetype>(count));
            XFree(data);
            if (name.endsWith(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt")))
                return window;
        }
        Window rootReturn = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int n = 0;
        std::optional<Window> found;
        if (XQueryTree(d, window, &rootReturn, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n && !found; ++i)
                found = mainWindow(children[i]);
            if (children)
                XFree(children);
        }
        return found;
    }

    bool viewable(Window window)
    {
        XWindowAttributes attributes = {};
        return XGetWindowAttributes(display.get(), window, &attributes)
                && attributes.map_state == IsViewable;
    }

    // The window manager's WM_STATE of the window; empty when it has none.
    std::optional<long> wmState(Window window)
    {
        const Atom state = XInternAtom(display.get(), "WM_STATE", False);
        return firstLong(window, state, state);
    }

    // The start state WM_HINTS asks the window manager for; empty without one.
    std::optional<int> initialState(Window window)
    {
        XWMHints *hints = XGetWMHints(display.get(), window);
        if (!hints)
            return std::nullopt;
        std::optional<int> state;
        if (hints->flags & StateHint)
            state = hints->initial_state;
        XFree(hints);
        return state;
    }

    Finished show() { return runToEnd(program_, {QStringLiteral("--show")}, workDir()); }

    QString program_;
    QProcess openbox_;
};

TEST_F(WindowManagerTest, OkSendsTheWindowToTheTrayAndShowOpensItEveryTime)
{
    writeFolder(workDir(), {});
    ASSERT_NO_FATAL_FAILURE(startProgram(workDir()));
    ASSERT_TRUE(testing_support::waitUntilServing(kaleidon_)) << "the program does not listen";
    const Finished opened = show();
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    const std::optional<Window> window = mainWindow(root);
    ASSERT_TRUE(window) << "no main window";

    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        // --show returned: the window is on the screen, a normal window of the manager's.
        ASSERT_TRUE(viewable(*window));
        ASSERT_EQ(wmState(*window), std::optional<long>(NormalState));

        // "OK(&Q)" by its key, in the window the window manager made active.
        ASSERT_NO_FATAL_FAILURE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                         QString::number(*window)}));
        ASSERT_NO_FATAL_FAILURE(xdotool({QStringLiteral("key"), QStringLiteral("alt+q")}));
        // In the tray: withdrawn, not an icon of the window manager's.
        ASSERT_TRUE(waitFor([&] {
            const std::optional<long> state = wmState(*window);
            return !viewable(*window) && (!state || *state == WithdrawnState);
        })) << "OK(&Q) did not send the window to the tray";

        const Finished again = show();
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    }
    EXPECT_TRUE(viewable(*window));
    EXPECT_EQ(kaleidon_.state(), QProcess::Running);
}

TEST_F(WindowManagerTest, AMinimisedWindowHiddenAsksForANormalStartBeforeItIsShownAgain)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(platform::waitUntilViewable(window, 10s));
    const auto id = static_cast<Window>(window.winId());
    // Left alone while it is shown.
    platform::clearIconicStart(window);
    EXPECT_TRUE(viewable(id));

    // Minimised, as "OK(&Q)" does, then hidden: the iconic start stays in its hints.
    window.setWindowState(Qt::WindowMinimized);
    window.hide();
    ASSERT_TRUE(waitFor([&] { return !viewable(id); }));
    ASSERT_EQ(initialState(id), std::optional<int>(IconicState));
    EXPECT_FALSE(platform::waitUntilViewable(window, 100ms));

    platform::clearIconicStart(window);
    EXPECT_EQ(initialState(id), std::optional<int>(NormalState));
}

} // namespace
