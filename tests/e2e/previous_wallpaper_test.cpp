// "前の壁紙" as a user drives it from a shell: `kaleidon --previous` brings the picture
// before back on the real X root, and `--next` comes forward again.
#include "support/wait_for.h"

#include <QProcess>
#include <optional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"

namespace {

using testing_support::Finished;
using testing_support::runToEnd;

constexpr QRgb kRed = 0xffc01010;
constexpr QRgb kGreen = 0xff10c010;
constexpr QRgb kBlue = 0xff1010c0;

class PreviousWallpaperTest : public testing_support::RootWallpaperTest
{
protected:
    // One command of the running program; its error output when it failed.
    Finished run(const char *option)
    {
        return runToEnd(testing_support::binDir() + QStringLiteral("/kaleidon"),
                        {QString::fromLatin1(option)}, workDir());
    }
};

TEST_F(PreviousWallpaperTest, PreviousBringsTheEarlierPictureBackOnTheRoot)
{
    writeFolder(workDir(), {kRed, kGreen, kBlue});
    ASSERT_NO_FATAL_FAILURE(startProgram(workDir()));
    ASSERT_TRUE(testing_support::waitUntilServing(kaleidon_));

    // Nothing shown in this run yet: nothing to go back to.
    const Finished none = run("--previous");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(
            QStringLiteral("--previous が失敗しました: この起動で戻れる前の壁紙はありません。")))
            << none.err.toStdString();

    QList<std::optional<QRgb>> shown;
    for (int i = 0; i < 3; ++i) {
        const Finished next = run("--next");
        ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
        shown << rootMiddle();
    }
    ASSERT_NE(shown[0], shown[1]);
    ASSERT_NE(shown[1], shown[2]);

    for (const int back : {1, 0}) {
        const Finished previous = run("--previous");
        ASSERT_EQ(previous.exitCode, 0) << previous.err.toStdString();
        EXPECT_EQ(rootMiddle(), shown[back]);
    }
    EXPECT_EQ(run("--previous").exitCode, 1);
    EXPECT_EQ(rootMiddle(), shown[0]);

    // Forward through the run again, then on in the list: after the third comes the first
    // of the three, as it came after the third before.
    for (const int again : {1, 2, 0}) {
        const Finished next = run("--next");
        ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
        EXPECT_EQ(rootMiddle(), shown[again]);
    }
}

} // namespace
