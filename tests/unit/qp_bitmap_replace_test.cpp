// qp's bitmap save replaces the saved bitmap whole: a reader sees the old or the new
// picture, never part of one, and a failed save leaves the old one.
#include "qp/qp_bitmap.h"
#include "support/file_permission_checks.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using namespace testing_support;

class QpBitmapReplaceTest : public KaleidonTest
{
protected:
    // Saves a bitmap in the folder "windows": the folder, the file and its bytes.
    void saveFirstBitmap()
    {
        folder = path(QStringLiteral("windows"));
        ASSERT_TRUE(QDir().mkpath(folder));
        file = folder + QStringLiteral("/Qp_saved.bmp");
        QString error;
        ASSERT_TRUE(qp::saveBitmap(cornerPicture(40, 40), file, &error)) << error.toStdString();
        before = readFile(file);
    }

    QString folder;
    QString file;
    QByteArray before;
};

TEST_F(QpBitmapReplaceTest, ASaveReplacesTheOldBitmapAndLeavesNothingBeside)
{
    const QString file = path(QStringLiteral("Qp_saved.bmp"));
    QString error;
    ASSERT_TRUE(qp::saveBitmap(cornerPicture(300, 200), file, &error)) << error.toStdString();
    ASSERT_TRUE(qp::saveBitmap(cornerPicture(20, 30), file, &error)) << error.toStdString();
    const QImage saved(file);
    EXPECT_EQ(saved.size(), QSize(20, 30));
    EXPECT_EQ(saved.pixelColor(15, 25), kBottomRight);
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files),
              QStringList({QStringLiteral("Qp_saved.bmp")}));
    // Readable by the owner and others, writable by the owner alone.
    const QFile::Permissions p = QFile::permissions(file);
    EXPECT_TRUE(p & QFile::ReadOwner);
    EXPECT_TRUE(p & QFile::WriteOwner);
    EXPECT_TRUE(p & QFile::ReadOther);
    EXPECT_FALSE(p & QFile::WriteOther);
}

TEST_F(QpBitmapReplaceTest, APathThatIsAFolderIsNotReplaced)
{
    ASSERT_NO_FATAL_FAILURE(saveFirstBitmap());
    QString error;

    // The temporary file goes again.
    const QString taken = folder + QStringLiteral("/taken.bmp");
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral("/inside")));
    EXPECT_FALSE(qp::saveBitmap(cornerPicture(8, 8), taken, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({QStringLiteral("Qp_saved.bmp")}));
    EXPECT_EQ(readFile(file), before);
}

TEST_F(QpBitmapReplaceTest, AFolderThatTakesNoFileLeavesTheOldBitmap)
{
    ASSERT_NO_FATAL_FAILURE(saveFirstBitmap());
    QString error;
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    bool saved = false;
    {
        const ScopedFilePermissionChecks checks;
        saved = qp::saveBitmap(cornerPicture(80, 10), file, &error);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({QStringLiteral("Qp_saved.bmp")}));
}

} // namespace
