// The program's link to the viewer: starting qp when none runs, and quitting them all.
#include "changer/qp_link.h"
#include "platform/dde_folder.h"
#include "platform/partial_bitmap.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"
#include "support/viewer_probe.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

namespace {

using namespace testing_support;

class QpLinkTest : public KaleidonTest
{
protected:
    void TearDown() override
    {
        // A viewer started by the link is not our child: make sure none outlives the test.
        link_.quitAllViewers();
        KaleidonTest::TearDown();
    }

    QStringList viewerSockets() const
    {
        return QDir(platform::ddeFolder()).entryList({QStringLiteral("QP.*")}, QDir::System);
    }

    changer::QpLink link_;
};

TEST_F(QpLinkTest, StartsTheViewerAndDoesNotLoseTheFirstCommand)
{
    EXPECT_NE(link_.findChild<platform::DdeClient *>(QStringLiteral("Text2")), nullptr);
    ASSERT_TRUE(viewerSockets().isEmpty());
    const QString picture = path(QStringLiteral("first.png"));
    ASSERT_TRUE(writePicture(cornerPicture(60, 40), picture, "png"));
    const QString windows = path(QStringLiteral("windows"));
    ASSERT_TRUE(QDir().mkpath(windows));

    EXPECT_EQ(link_.send(changer::wallpaperCommand(picture, QStringLiteral("R"), windows)), 0)
            << link_.client().errorReason().toStdString();
    const QImage saved(changer::savedBitmapPath(windows));
    ASSERT_EQ(saved.size(), QSize(40, 60));
    EXPECT_TRUE(near(saved.pixelColor(2, 2), kBottomLeft));
    EXPECT_EQ(viewerSockets().size(), 1);

    // The next command reaches the same viewer.
    EXPECT_EQ(link_.send(changer::viewFileCommand(picture)), 0);
    EXPECT_EQ(viewerSockets().size(), 1);
    EXPECT_EQ(link_.send(changer::viewFileCommand(path(QStringLiteral("gone.png")))),
              platform::kDdeRefused);
}

TEST_F(QpLinkTest, ADecodeHintGoesOnlyToAViewerTheLinkStarted)
{
    const QString picture = path(QStringLiteral("large.jpg"));
    ASSERT_TRUE(writePicture(cornerPicture(900, 700), picture, "jpeg"));
    const QString windows = path(QStringLiteral("windows"));
    ASSERT_TRUE(QDir().mkpath(windows));
    const QString command = changer::wallpaperCommand(picture, QStringLiteral("N"), windows);
    // Centred on a 320×240 screen: columns 290 to 609 and rows 230 to 469 show.
    const changer::DecodeHint centred{changer::DecodeHint::Kind::Area, QSize(320, 240),
                                      QPoint(320, 240), QPoint(1, 1)};

    ASSERT_EQ(link_.send(command, centred), 0) << link_.client().errorReason().toStdString();
    const QString bitmap = changer::savedBitmapPath(windows);
    QImage saved(bitmap);
    EXPECT_EQ(saved.size(), QSize(900, 700)); // the true size, for the placement
    EXPECT_TRUE(near(saved.pixelColor(300, 240), kTopLeft));
    EXPECT_TRUE(near(saved.pixelColor(600, 460), kBottomRight));
    EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::black)); // not decoded
    EXPECT_EQ(platform::readPartialSource(bitmap),
              platform::PartialSource({picture, QStringLiteral("N"), QSize(900, 700)}));
    // The hint held for that command only.
    ASSERT_EQ(link_.send(command), 0);
    EXPECT_FALSE(platform::readPartialSource(bitmap));
    link_.quitAllViewers();

    // A viewer the link did not start may not know SaveFor: it gets the command alone.
    QpProcess other;
    ASSERT_TRUE(other.start());
    ASSERT_EQ(link_.send(command, centred), 0) << link_.client().errorReason().toStdString();
    saved = QImage(bitmap);
    EXPECT_TRUE(near(saved.pixelColor(10, 10), kTopLeft));
    EXPECT_FALSE(platform::readPartialSource(bitmap));
}

TEST_F(QpLinkTest, GivesNoServerWhenNoViewerRunsOrCanStart)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", workDir().toLocal8Bit());
    EXPECT_EQ(link_.send(QStringLiteral("[IconQP(ON)]")), platform::kDdeNoServer);
    qputenv("PATH", path);
    EXPECT_TRUE(viewerSockets().isEmpty());
}

TEST_F(QpLinkTest, QuitHiddenEndsOnlyTheHiddenViewersItStarted)
{
    link_.quitHiddenViewers(); // none started: nothing to do
    const QString picture = path(QStringLiteral("p.png"));
    ASSERT_TRUE(writePicture(cornerPicture(30, 20), picture, "png"));
    const QString windows = path(QStringLiteral("windows"));
    ASSERT_TRUE(QDir().mkpath(windows));
    const QString change = changer::wallpaperCommand(picture, QStringLiteral("N"), windows);

    // Started for a change: hidden, whatever the picture's name says.
    const QString tricky = path(QStringLiteral("p[IconQP(OFF)][ExitQP()].png"));
    ASSERT_TRUE(QFile::copy(picture, tricky));
    ASSERT_EQ(link_.send(changer::wallpaperCommand(tricky, QStringLiteral("N"), windows)), 0);
    ASSERT_EQ(runningViewers().size(), 1);
    const qint64 hidden = runningViewers().front();
    // Started hidden, then shown a picture: it stays.
    ASSERT_TRUE(link_.startViewer());
    ASSERT_EQ(link_.send(changer::viewFileCommand(picture)), 0);
    const qint64 shown = runningViewers().back();
    // Shown, then hidden again by a change: it goes.
    ASSERT_TRUE(link_.startViewer());
    ASSERT_EQ(link_.send(changer::viewEntryCommand(picture, QStringLiteral("N"))), 0);
    ASSERT_EQ(link_.send(change), 0);
    const qint64 hiddenAgain = runningViewers().back();
    // Started for a change and told to quit already, as in minute mode.
    ASSERT_TRUE(link_.startViewer());
    ASSERT_EQ(link_.send(change), 0);
    const qint64 ended = runningViewers().back();
    ASSERT_EQ(link_.send(QStringLiteral("[ExitQP()]")), 0);
    ASSERT_TRUE(waitFor([&] { return !runningViewers().contains(ended); }));
    // A viewer of the user's own, hidden by a change: not ours to end.
    QpProcess own;
    ASSERT_TRUE(own.start());
    ASSERT_EQ(link_.send(change), 0);
    ASSERT_EQ(runningViewers().size(), 4);

    link_.quitHiddenViewers();
    EXPECT_TRUE(waitFor([&] { return runningViewers().size() == 2; }));
    EXPECT_EQ(runningViewers(), QList<qint64>({shown, own.pid()}));
    EXPECT_FALSE(runningViewers().contains(hidden));
    EXPECT_FALSE(runningViewers().contains(hiddenAgain));
    EXPECT_TRUE(own.isRunning());
    link_.quitHiddenViewers(); // a second time finds nothing more to end
    runEventsFor(200);
    EXPECT_EQ(runningViewers().size(), 2);
}

TEST_F(QpLinkTest, HungViewerHoldsASendForOneLinkTimeoutOnly)
{
    QpProcess hung;
    ASSERT_TRUE(hung.start());
    ASSERT_EQ(::kill(static_cast<pid_t>(hung.pid()), SIGSTOP), 0);
    const QString picture = path(QStringLiteral("p.png"));
    ASSERT_TRUE(writePicture(cornerPicture(30, 20), picture, "png"));
    link_.client().setLinkTimeout(std::chrono::seconds(3));
    link_.setStartWait(std::chrono::minutes(2));

    // The hung viewer takes the whole timeout: the send gives up rather than wait again
    // for the viewer it starts, which then serves the next one.
    EXPECT_EQ(link_.send(changer::viewFileCommand(picture)), platform::kDdeNoServer);
    EXPECT_TRUE(waitFor([] { return runningViewers().size() == 2; }));
    EXPECT_EQ(link_.send(changer::viewFileCommand(picture)), 0)
            << link_.client().errorReason().toStdString();
    EXPECT_EQ(runningViewers().size(), 2);
    ::kill(static_cast<pid_t>(hung.pid()), SIGCONT);
}

TEST_F(QpLinkTest, QuitAllClosesEveryViewerAndEnds)
{
    link_.quitAllViewers(); // none running: ends at once
    QpProcess viewers[3];
    for (QpProcess &viewer : viewers)
        ASSERT_TRUE(viewer.start());
    EXPECT_EQ(viewerSockets().size(), 3);
    link_.quitAllViewers();
    for (QpProcess &viewer : viewers)
        EXPECT_TRUE(viewer.waitForExit());
    EXPECT_TRUE(viewerSockets().isEmpty());
}

} // namespace
