// The viewer qp as a real child process, driven over the DDE link; and its window.
#include "changer/qp_link.h"
#include "platform/dde_client.h"
#include "platform/dde_folder.h"
#include "platform/program_start.h"
#include "qp/qp_viewer.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace {

using namespace testing_support;
using changer::quotePath;

class QpViewerTest : public KaleidonTest
{
protected:
    // Connects as the program does and executes; the error number.
    int execute(const QString &command)
    {
        client_.setLinkTopic(QStringLiteral("QP|System"));
        client_.setLinkMode(platform::LinkMode::None);
        client_.setLinkItem(QStringLiteral("WindowRect"));
        const int linked = client_.setLinkMode(platform::LinkMode::Automatic);
        return linked != 0 ? linked : client_.linkExecute(command);
    }

    QString openAndSave(const QString &picture, const char *rotation, const QString &bitmap)
    {
        return QStringLiteral("[IconQP(ON)][FileOpenEx(%1,%2)][FileSaveEx(%3,ON,ON)]")
                .arg(quotePath(picture), QString::fromLatin1(rotation), quotePath(bitmap));
    }

    QStringList folderEntries() const
    {
        QStringList names
                = QDir(workDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    platform::DdeClient client_;
};

QImage savedBitmap(const QString &file)
{
    QFile bytes(file);
    EXPECT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray header = bytes.read(54);
    EXPECT_EQ(header.size(), 54);
    EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 28), 24) << "not a 24-bit bitmap";
    return QImageReader(file, "bmp").read();
}

TEST_F(QpViewerTest, OpensAndSavesEveryFormatTurnedAsAsked)
{
    QpProcess qp;
    ASSERT_TRUE(qp.start());
    const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
    const struct
    {
        const char *rotation;
        QSize size;
        QList<QColor> corners;
    } turns[] = {
            {"N", {120, 80}, {kTopLeft, kTopRight, kBottomLeft, kBottomRight}},
            {"L", {80, 120}, {kTopRight, kBottomRight, kTopLeft, kBottomLeft}},
            {"R", {80, 120}, {kBottomLeft, kTopLeft, kBottomRight, kTopRight}},
    };
    for (const QByteArray format : {"bmp", "gif", "jpeg", "png", "tiff", "webp"}) {
        const QString picture = path(QStringLiteral("picture.") + format);
        ASSERT_TRUE(writePicture(cornerPicture(120, 80), picture, format));
        for (const auto &turn : turns) {
            ASSERT_EQ(execute(openAndSave(picture, turn.rotation, bitmap)), 0)
                    << format.constData() << " " << turn.rotation << ": "
                    << client_.errorReason().toStdString();
            const QImage saved = savedBitmap(bitmap);
            EXPECT_EQ(saved.size(), turn.size) << format.constData() << " " << turn.rotation;
            EXPECT_TRUE(nearAll(corners(saved), turn.corners))
                    << format.constData() << " " << turn.rotation;
        }
    }
    EXPECT_TRUE(qp.isRunning());
}

TEST_F(QpViewerTest, AQuotedFileNameOpensExactlyThatFile)
{
    QpProcess qp;
    ASSERT_TRUE(qp.start());
    const QString odd = path(QStringLiteral("a\")][ExitQP()][FileOpen(\"b.jpg"));
    ASSERT_TRUE(writePicture(cornerPicture(30, 20), odd, "png"));
    ASSERT_TRUE(writePicture(cornerPicture(50, 50), path(QStringLiteral("b.jpg")), "jpeg"));
    const QString bitmap = path(QStringLiteral("out.bmp"));
    const QString command = changer::viewFileCommand(odd)
            + QStringLiteral("[FileSaveEx(%1,ON,ON)]").arg(quotePath(bitmap));
    ASSERT_EQ(execute(command), 0) << client_.errorReason().toStdString();
    EXPECT_EQ(savedBitmap(bitmap).size(), QSize(30, 20));
    EXPECT_TRUE(qp.isRunning());
    EXPECT_EQ(execute(QStringLiteral("[IconQP(ON)]")), 0); // still serving
}

TEST_F(QpViewerTest, BadPicturesAreRefusedAndTheOldBitmapStays)
{
    QpProcess qp;
    ASSERT_TRUE(qp.start());
    const QString good = path(QStringLiteral("good.png"));
    ASSERT_TRUE(writePicture(cornerPicture(40, 30), good, "png"));
    const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
    ASSERT_EQ(execute(openAndSave(good, "N", bitmap)), 0);
    const QByteArray before = readFile(bitmap);

    ASSERT_TRUE(writePicture(cornerPicture(400, 300), path(QStringLiteral("whole.jpg")), "jpeg"));
    const QByteArray jpeg = readFile(path(QStringLiteral("whole.jpg")));
    QByteArray huge = jpeg;
    const qsizetype frame = huge.indexOf(QByteArray("\xff\xc0", 2));
    qToBigEndian<quint16>(60000, huge.data() + frame + 5);
    qToBigEndian<quint16>(60000, huge.data() + frame + 7);
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
            {"corrupt.jpg", QByteArray(2000, 'x'), "not a picture"},
            {"truncated.jpg", jpeg.left(jpeg.size() / 2), "cut short"},
            {"oversized.jpg", huge, "memory limit"},
    };
    QStringList expectedFiles = folderEntries();
    for (const auto &c : cases) {
        writeFile(QString::fromLatin1(c.name), c.bytes);
        expectedFiles.append(QString::fromLatin1(c.name));
        expectedFiles.sort();
        EXPECT_EQ(execute(openAndSave(path(QString::fromLatin1(c.name)), "R", bitmap)),
                  platform::kDdeRefused)
                << c.name;
        EXPECT_TRUE(client_.errorReason().contains(QLatin1String(c.reason)))
                << c.name << ": " << client_.errorReason().toStdString();
        EXPECT_EQ(readFile(bitmap), before) << c.name;
        EXPECT_EQ(folderEntries(), expectedFiles) << c.name << ": a file was left behind";
        EXPECT_TRUE(qp.isRunning()) << c.name;
    }
    EXPECT_EQ(execute(openAndSave(path(QStringLiteral("missing.jpg")), "N", bitmap)),
              platform::kDdeRefused);
    EXPECT_TRUE(client_.errorReason().contains(QStringLiteral("file not found")));
    EXPECT_EQ(execute(QStringLiteral("[IconQP(ON)][Nonsense()]")), platform::kDdeRefused);
    EXPECT_EQ(execute(openAndSave(good, "L", bitmap)), 0); // still serving
    EXPECT_EQ(savedBitmap(bitmap).size(), QSize(30, 40));
}

TEST_F(QpViewerTest, ExitQpClosesExactlyOneOfTwoViewers)
{
    QpProcess first;
    QpProcess second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(execute(QStringLiteral("[ExitQP()]")), 0); // an initiate reaches one of the two
    const QDeadlineTimer deadline(20000);
    while (!first.waitForExit(20) && !second.waitForExit(20) && !deadline.hasExpired()) { }
    ASSERT_NE(first.isRunning(), second.isRunning());
    QpProcess &gone = first.isRunning() ? second : first;
    QpProcess &left = first.isRunning() ? first : second;
    EXPECT_FALSE(QFileInfo::exists(gone.socketPath()));
    EXPECT_TRUE(QFileInfo::exists(left.socketPath()));

    EXPECT_EQ(execute(QStringLiteral("ExitQP()")), 0);
    EXPECT_TRUE(left.waitForExit());
    EXPECT_EQ(execute(QStringLiteral("[IconQP(ON)]")), platform::kDdeNoServer);
}

TEST_F(QpViewerTest, TheSocketOfAKilledViewerIsCleanedUp)
{
    QpProcess qp;
    ASSERT_TRUE(qp.start());
    const QString socket = qp.socketPath();
    qp.kill();
    ASSERT_TRUE(QFileInfo::exists(socket));
    EXPECT_EQ(execute(QStringLiteral("[IconQP(ON)]")), platform::kDdeNoServer);
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST_F(QpViewerTest, AnIconicViewerShowsAJpegOnlyOnceRestored)
{
    const QString picture = path(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(writePicture(cornerPicture(90, 70), picture, "jpeg"));
    qp::Viewer viewer;
    viewer.showWindow(platform::SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(
            viewer.execute(QStringLiteral("[IconQP(ON)][FileOpenEx(%1,R)]").arg(quotePath(picture)))
                    .ok);
    // Opened and measured, not decoded: a save can still stream it.
    EXPECT_EQ(viewer.picture().size(), QSize(70, 90));
    EXPECT_EQ(viewer.window().widget()->size(), QSize(0, 0));
    EXPECT_EQ(viewer.window().windowTitle(), QStringLiteral("photo.jpg"));
    viewer.window().showNormal();
    EXPECT_EQ(viewer.window().widget()->size(), QSize(70, 90));
}

TEST_F(QpViewerTest, WindowFollowsTheStartStyleAndTheCommands)
{
    const QString picture = path(QStringLiteral("view.png"));
    ASSERT_TRUE(writePicture(cornerPicture(90, 70), picture, "png"));
    qp::Viewer viewer;
    viewer.showWindow(platform::SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(viewer.window().isMinimized());
    EXPECT_TRUE(viewer.execute(changer::viewFileCommand(picture)).ok);
    EXPECT_FALSE(viewer.window().isMinimized());
    EXPECT_EQ(viewer.window().windowTitle(), QStringLiteral("view.png"));
    EXPECT_EQ(viewer.window().widget()->size(), QSize(90, 70));
    EXPECT_TRUE(
            viewer.execute(QStringLiteral("[IconQP(ON)][FileOpenEx(%1,L)]").arg(quotePath(picture)))
                    .ok);
    EXPECT_TRUE(viewer.window().isMinimized());
    EXPECT_EQ(viewer.picture().size(), QSize(70, 90));
    // A failed command stops the string: the save after it does not run.
    const QString bitmap = path(QStringLiteral("never.bmp"));
    const auto outcome = viewer.execute(
            QStringLiteral("[FileOpen(%1)][FileSaveEx(%2,ON,ON)]")
                    .arg(quotePath(path(QStringLiteral("gone.png"))), quotePath(bitmap)));
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.reason.contains(QStringLiteral("gone.png")));
    EXPECT_FALSE(QFileInfo::exists(bitmap));
}

} // namespace
