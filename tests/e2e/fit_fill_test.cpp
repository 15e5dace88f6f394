// Fit and fill through the real program on X servers of the test's own: `kaleidon --next`
// shows a wide two-colour picture scaled to each monitor on the root, whole with the
// desktop colour above and below (fit), or cut at the sides with no border (fill).
#include "platform/text_file.h"
#include "support/desktop_sessions.h"
#include "support/randr_monitors.h"
#include "support/root_wallpaper_test.h"
#include "support/test_environment.h"

#include <QImage>
#include <QPainter>
#include <QProcess>

// Xlib last: its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

using namespace testing_support;

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

class FitFillTest : public KaleidonTest
{
protected:
    void TearDown() override
    {
        if (kaleidon_.state() != QProcess::NotRunning) {
            kaleidon_.kill();
            kaleidon_.waitForFinished(10000);
        }
        KaleidonTest::TearDown();
    }

    // A 3000x1000 picture, red on the left half and blue on the right, listed once for
    // each of the letters; the program started on the X server of $DISPLAY.
    void startWithList(const QStringList &letters)
    {
        QImage halves(3000, 1000, QImage::Format_RGB32);
        QPainter painter(&halves);
        painter.fillRect(0, 0, 1500, 1000, QColor(kRed));
        painter.fillRect(1500, 0, 1500, 1000, QColor(kBlue));
        painter.end();
        const QString picture = path(QStringLiteral("halves.png"));
        ASSERT_TRUE(halves.save(picture));
        QStringList list{QStringLiteral("Kaleidon")};
        for (const QString &mode : letters)
            list << mode + QLatin1Char(' ') + picture;
        ASSERT_TRUE(platform::writeTextFile(path(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt")), list));
        ASSERT_TRUE(platform::writeTextFile(path(QStringLiteral("Kaleidon_LoadCount.txt")),
                                            {QStringLiteral("5")}));
        ASSERT_NO_FATAL_FAILURE(storeX11Desktop());
        kaleidon_.setProcessChannelMode(QProcess::ForwardedChannels);
        kaleidon_.setWorkingDirectory(workDir());
        kaleidon_.start(binDir() + QStringLiteral("/kaleidon"), {});
        ASSERT_TRUE(kaleidon_.waitForStarted(10000));
        ASSERT_TRUE(waitUntilServing(kaleidon_));
    }

    // The next entry shown; then the root's wallpaper pixmap.
    QImage next(QSize root)
    {
        const Finished next = runToEnd(binDir() + QStringLiteral("/kaleidon"),
                                       {QStringLiteral("--next")}, workDir());
        EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
        const DisplayPtr display = openDisplay();
        if (!display)
            return {};
        const auto pixmap = rootPixmap(display.get());
        return pixmap ? grab(display.get(), *pixmap, root.width(), root.height()) : QImage();
    }

    QProcess kaleidon_;
};

// Whether every pixel of the rectangle has the colour; the first that has not, reported.
::testing::AssertionResult allOf(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << std::hex
                                                     << image.pixel(x, y) << ", not " << colour;
    return ::testing::AssertionSuccess();
}

TEST_F(FitFillTest, FitAndFillScaleThePictureToTheScreen)
{
    PrivateXServer server;
    ASSERT_TRUE(server.start(1024, 768));
    // The first --next goes on from the first entry to the second, then round.
    ASSERT_NO_FATAL_FAILURE(startWithList({QStringLiteral("ZN"), QStringLiteral("FN")}));

    // Fit: 1024x341 from row 213, the desktop colour above and below.
    const QImage fit = next({1024, 768});
    ASSERT_EQ(fit.size(), QSize(1024, 768));
    EXPECT_TRUE(allOf(fit, {0, 0, 1024, 213}, kDesktopBackground));
    EXPECT_TRUE(allOf(fit, {0, 213, 512, 341}, kRed));
    EXPECT_TRUE(allOf(fit, {512, 213, 512, 341}, kBlue));
    EXPECT_TRUE(allOf(fit, {0, 554, 1024, 214}, kDesktopBackground));

    // Fill: 2304x768 from column -640; the middle of the picture shows, no border.
    const QImage fill = next({1024, 768});
    ASSERT_EQ(fill.size(), QSize(1024, 768));
    EXPECT_TRUE(allOf(fill, {0, 0, 512, 768}, kRed));
    EXPECT_TRUE(allOf(fill, {512, 0, 512, 768}, kBlue));
}

TEST_F(FitFillTest, EachMonitorGetsThePictureFittedToItsOwnSize)
{
    PrivateXServer server;
    ASSERT_TRUE(server.start(1600, 600));
    // A large monitor on the left and a smaller one lower down on the right.
    ASSERT_TRUE(setRandrMonitors({QRect(0, 0, 1000, 600), QRect(1000, 100, 600, 400)}));
    // The first --next goes on from the first entry to the second, then round.
    ASSERT_NO_FATAL_FAILURE(startWithList({QStringLiteral("ZN"), QStringLiteral("FN")}));

    const QImage fit = next({1600, 600});
    ASSERT_EQ(fit.size(), QSize(1600, 600));
    // LEFT: 1000x333 from row 133.
    EXPECT_TRUE(allOf(fit, {0, 0, 1000, 133}, kDesktopBackground));
    EXPECT_TRUE(allOf(fit, {0, 133, 500, 333}, kRed));
    EXPECT_TRUE(allOf(fit, {500, 133, 500, 333}, kBlue));
    EXPECT_TRUE(allOf(fit, {0, 466, 1000, 134}, kDesktopBackground));
    // RIGHT: 600x200 from its row 100, the root's row 200.
    EXPECT_TRUE(allOf(fit, {1000, 100, 600, 100}, kDesktopBackground));
    EXPECT_TRUE(allOf(fit, {1000, 200, 300, 200}, kRed));
    EXPECT_TRUE(allOf(fit, {1300, 200, 300, 200}, kBlue));
    EXPECT_TRUE(allOf(fit, {1000, 400, 600, 100}, kDesktopBackground));
    // Off every monitor: the desktop colour.
    EXPECT_TRUE(allOf(fit, {1000, 0, 600, 100}, kDesktopBackground));

    const QImage fill = next({1600, 600});
    ASSERT_EQ(fill.size(), QSize(1600, 600));
    // Each monitor covered, split in the middle of its own width.
    EXPECT_TRUE(allOf(fill, {0, 0, 500, 600}, kRed));
    EXPECT_TRUE(allOf(fill, {500, 0, 500, 600}, kBlue));
    EXPECT_TRUE(allOf(fill, {1000, 100, 300, 400}, kRed));
    EXPECT_TRUE(allOf(fill, {1300, 100, 300, 400}, kBlue));
    EXPECT_TRUE(allOf(fill, {1000, 0, 600, 100}, kDesktopBackground));
}

} // namespace
