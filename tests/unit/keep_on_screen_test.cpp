#include "shell/keep_on_screen.h"
#include "support/test_environment.h"

namespace {

struct Case
{
    const char *what;
    QRect window;
    QRect expected;
};

TEST(KeepOnScreen, PullsTheWindowOntoTheScreen)
{
    const QSize screen(1920, 1080);
    const int strip = 33;
    const Case cases[] = {
            {"inside stays", QRect(100, 100, 600, 400), QRect(100, 100, 600, 400)},
            {"corner at the bottom right", QRect(1920, 1080, 623, 457), QRect(1297, 590, 623, 457)},
            {"too wide and too tall", QRect(0, 0, 3000, 2000), QRect(0, 0, 1920, 1047)},
            {"negative left and top", QRect(-50, -20, 600, 400), QRect(0, 0, 600, 400)},
            {"partly below the strip", QRect(10, 900, 600, 400), QRect(10, 647, 600, 400)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::keepOnScreen(c.window, screen, strip), c.expected) << c.what;
}

} // namespace
