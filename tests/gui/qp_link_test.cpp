// The program's link to the viewer: starting qp when none runs, and quitting them all.
#include "changer/qp_link.h"
#include "platform/dde_folder.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>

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

TEST_F(QpLinkTest, GivesNoServerWhenNoViewerRunsOrCanStart)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", workDir().toLocal8Bit());
    EXPECT_EQ(link_.send(QStringLiteral("[IconQP(ON)]")), platform::kDdeNoServer);
    qputenv("PATH", path);
    EXPECT_TRUE(viewerSockets().isEmpty());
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
