// Thumbnails in the shared cache of a temporary XDG_CACHE_HOME, made from real pictures:
// what is written (name, keys, modes, nothing half-written), what is found again, what
// another program left there, what changed, what cannot be decoded, and the provider that
// does it all away from the window's thread.
#include "platform/thumbnail_cache.h"
#include "platform/thumbnail_provider.h"
#include "support/file_permission_checks.h"
#include "support/qp_pictures.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "support/wait_for.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <sys/stat.h>

namespace {

using namespace platform;
using namespace testing_support;

unsigned modeOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

qint64 mtimeOf(const QString &path)
{
    return QFileInfo(path).lastModified().toSecsSinceEpoch();
}

void setMtime(const QString &path, qint64 seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds),
                                 QFileDevice::FileModificationTime));
}

class ThumbnailCacheTest : public KaleidonTest
{
protected:
    ThumbnailFolders folders() const { return thumbnailFolders(cacheDir()); }
    static QString nameOf(const QString &picture)
    {
        return thumbnailFileName(thumbnailUri(picture));
    }
    // A thumbnail as another program leaves it: one colour, the keys given.
    static void writeThumbnail(const QString &file, QSize size, QColor colour, const QString &uri,
                               qint64 mtime)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.setText(QStringLiteral("Thumb::URI"), uri);
        image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
        ASSERT_TRUE(image.save(file, "png"));
    }
    static QImage read(const QString &file) { return QImageReader(file, "png").read(); }
};

TEST_F(ThumbnailCacheTest, AMissIsMadeAndWrittenByTheRulesThenFound)
{
    const QString picture = writeCornerPicture(QStringLiteral("夕焼け 1.png"), 640, 320);
    const Thumbnail made = loadOrMakeThumbnail(picture, folders());
    EXPECT_EQ(made.source, ThumbnailSource::Made);
    EXPECT_EQ(made.image.size(), QSize(128, 64));
    EXPECT_TRUE(nearAll(corners(made.image), {kTopLeft, kTopRight, kBottomLeft, kBottomRight}));

    const QString file = folders().normal + u'/' + nameOf(picture);
    const QImage written = read(file);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(128, 64));
    EXPECT_EQ(written.text(QStringLiteral("Thumb::URI")), thumbnailUri(picture));
    EXPECT_EQ(written.text(QStringLiteral("Thumb::MTime")), QString::number(mtimeOf(picture)));
    EXPECT_EQ(written.text(QStringLiteral("Thumb::Size")),
              QString::number(QFileInfo(picture).size()));
    EXPECT_EQ(written.text(QStringLiteral("Thumb::Image::Width")), QStringLiteral("640"));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(folders().root), 0700u);
    EXPECT_EQ(modeOf(folders().normal), 0700u);
    // Nothing but the thumbnail: no temporary file left behind.
    EXPECT_EQ(QDir(folders().normal).entryList(QDir::Files | QDir::Hidden),
              QStringList({nameOf(picture)}));

    const Thumbnail found = loadOrMakeThumbnail(picture, folders());
    EXPECT_EQ(found.source, ThumbnailSource::Cache);
    EXPECT_EQ(found.image.size(), QSize(128, 64));
}

TEST_F(ThumbnailCacheTest, AChangedPictureIsMadeAgain)
{
    const QString picture = writeCornerPicture(QStringLiteral("a.png"), 300, 300);
    ASSERT_EQ(loadOrMakeThumbnail(picture, folders()).source, ThumbnailSource::Made);
    setMtime(picture, mtimeOf(picture) + 100);
    EXPECT_EQ(loadOrMakeThumbnail(picture, folders()).source, ThumbnailSource::Made);
    EXPECT_EQ(read(folders().normal + u'/' + nameOf(picture)).text(QStringLiteral("Thumb::MTime")),
              QString::number(mtimeOf(picture)));
}

TEST_F(ThumbnailCacheTest, AnotherProgramsValidThumbnailIsUsedAndAWrongOneReplaced)
{
    const QString picture = writeCornerPicture(QStringLiteral("b.jpg"), 800, 400);
    const QString uri = thumbnailUri(picture);
    const QString normal = folders().normal + u'/' + nameOf(picture);
    const QString large = folders().large + u'/' + nameOf(picture);

    // Only a large one: made smaller.
    writeThumbnail(large, {256, 128}, Qt::cyan, uri, mtimeOf(picture));
    Thumbnail t = loadOrMakeThumbnail(picture, folders());
    EXPECT_EQ(t.source, ThumbnailSource::Cache);
    EXPECT_EQ(t.image.size(), QSize(128, 64));
    EXPECT_TRUE(near(t.image.pixelColor(64, 32), Qt::cyan));

    // A normal one comes first.
    writeThumbnail(normal, {128, 64}, Qt::magenta, uri, mtimeOf(picture));
    t = loadOrMakeThumbnail(picture, folders());
    EXPECT_EQ(t.source, ThumbnailSource::Cache);
    EXPECT_TRUE(near(t.image.pixelColor(64, 32), Qt::magenta));

    // Of another file, or of an older state of this one: neither is used, ours replaces
    // the normal one.
    writeThumbnail(normal, {128, 64}, Qt::magenta, uri + QStringLiteral("x"), mtimeOf(picture));
    writeThumbnail(large, {256, 128}, Qt::cyan, uri, mtimeOf(picture) - 5);
    t = loadOrMakeThumbnail(picture, folders());
    EXPECT_EQ(t.source, ThumbnailSource::Made);
    EXPECT_TRUE(nearAll(corners(t.image), {kTopLeft, kTopRight, kBottomLeft, kBottomRight}));
    EXPECT_EQ(read(normal).text(QStringLiteral("Thumb::URI")), uri);
}

TEST_F(ThumbnailCacheTest, APictureThatCannotBeDecodedIsRememberedAsFailed)
{
    // Not a picture at all, and a format Qt does not read.
    const QString broken = writeFile(QStringLiteral("broken.jpg"), QByteArray(2000, 'x'));
    const QString retro = writeFile(QStringLiteral("old.mag"), QByteArray("MAKI02  ") + "header");
    for (const QString &picture : {broken, retro}) {
        SCOPED_TRACE(picture.toStdString());
        const Thumbnail t = loadOrMakeThumbnail(picture, folders());
        EXPECT_EQ(t.source, ThumbnailSource::None);
        EXPECT_TRUE(t.image.isNull());
        const QString mark = folders().fail + u'/' + nameOf(picture);
        EXPECT_EQ(read(mark).text(QStringLiteral("Thumb::URI")), thumbnailUri(picture));
        EXPECT_EQ(read(mark).text(QStringLiteral("Thumb::MTime")),
                  QString::number(mtimeOf(picture)));
        EXPECT_EQ(modeOf(mark), 0600u);
    }
    EXPECT_EQ(modeOf(folders().fail), 0700u);
    EXPECT_FALSE(QFileInfo::exists(folders().normal + u'/' + nameOf(broken)));

    // A valid mark keeps a picture from being tried; once the picture changes it is tried.
    const QString picture = writeCornerPicture(QStringLiteral("fine.png"), 200, 100);
    writeThumbnail(folders().fail + u'/' + nameOf(picture), {1, 1}, Qt::transparent,
                   thumbnailUri(picture), mtimeOf(picture));
    EXPECT_EQ(loadOrMakeThumbnail(picture, folders()).source, ThumbnailSource::None);
    setMtime(picture, mtimeOf(picture) + 60);
    EXPECT_EQ(loadOrMakeThumbnail(picture, folders()).source, ThumbnailSource::Made);
}

TEST_F(ThumbnailCacheTest, WhatIsNoPictureFileLeavesTheCacheAlone)
{
    const QString fifo = path(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.png"))));
    for (const QString &name :
         {QStringLiteral("gone.png"), QStringLiteral("pipe.png"), QStringLiteral("folder.png")}) {
        SCOPED_TRACE(name.toStdString());
        // A named pipe is never opened: that would wait for a writer.
        EXPECT_EQ(loadOrMakeThumbnail(path(name), folders()).source, ThumbnailSource::None);
    }
    EXPECT_FALSE(QFileInfo::exists(folders().root));

    // Nor are thumbnails made of thumbnails.
    const QString picture = writeCornerPicture(QStringLiteral("c.png"), 300, 300);
    ASSERT_EQ(loadOrMakeThumbnail(picture, folders()).source, ThumbnailSource::Made);
    EXPECT_EQ(loadOrMakeThumbnail(folders().normal + u'/' + nameOf(picture), folders()).source,
              ThumbnailSource::None);
}

TEST_F(ThumbnailCacheTest, ASmallPictureKeepsItsSize)
{
    const QString picture = writeCornerPicture(QStringLiteral("small.png"), 40, 30);
    EXPECT_EQ(loadOrMakeThumbnail(picture, folders()).image.size(), QSize(40, 30));
}

TEST_F(ThumbnailCacheTest, ACacheThatCannotBeWrittenStillGivesThePreview)
{
    const QString picture = writeCornerPicture(QStringLiteral("d.png"), 300, 150);
    ASSERT_TRUE(QFile::setPermissions(cacheDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ScopedFilePermissionChecks checks;
    const Thumbnail t = loadOrMakeThumbnail(picture, folders());
    EXPECT_EQ(t.source, ThumbnailSource::Made);
    EXPECT_EQ(t.image.size(), QSize(128, 64));
    EXPECT_TRUE(QDir(cacheDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QFile::setPermissions(cacheDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class ThumbnailProviderTest : public KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        provider_ = std::make_unique<ThumbnailProvider>(thumbnailFolders(cacheDir()));
        QObject::connect(provider_.get(), &ThumbnailProvider::ready,
                         [this](const QString &path, const QImage &image) {
                             answers_.append({path, image});
                         });
    }
    void TearDown() override
    {
        provider_.reset();
        KaleidonTest::TearDown();
    }

    std::unique_ptr<ThumbnailProvider> provider_;
    QList<std::pair<QString, QImage>> answers_;
};

TEST_F(ThumbnailProviderTest, AnswersLaterOnTheWindowsThreadThenFromMemory)
{
    const QString picture = writeCornerPicture(QStringLiteral("e.png"), 512, 256);
    EXPECT_FALSE(provider_->thumbnail(picture).known);
    // Asking again while it is made does not ask twice.
    EXPECT_FALSE(provider_->thumbnail(picture).known);
    ASSERT_TRUE(waitFor([this] { return !answers_.isEmpty(); }));
    runEventsFor(100);
    ASSERT_EQ(answers_.size(), 1);
    EXPECT_EQ(answers_.front().first, picture);
    EXPECT_EQ(answers_.front().second.size(), QSize(128, 64));

    const ThumbnailProvider::Known known = provider_->thumbnail(picture);
    EXPECT_TRUE(known.known);
    EXPECT_EQ(known.image.size(), QSize(128, 64));

    // A file without a thumbnail is known as such.
    const QString gone = path(QStringLiteral("gone.png"));
    EXPECT_FALSE(provider_->thumbnail(gone).known);
    ASSERT_TRUE(waitFor([&] { return provider_->thumbnail(gone).known; }));
    EXPECT_TRUE(provider_->thumbnail(gone).image.isNull());
}

TEST_F(ThumbnailProviderTest, TheNewestRequestsAreServedAndOldOnesDropped)
{
    // The mouse passing over many entries: only the last ones are looked up.
    QStringList pictures;
    for (int i = 0; i < 200; ++i)
        pictures << path(QStringLiteral("p%1.png").arg(i));
    for (const QString &picture : pictures)
        provider_->thumbnail(picture);
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(answers_.begin(), answers_.end(),
                           [&](const auto &a) { return a.first == pictures.back(); });
    }));
    runEventsFor(300);
    EXPECT_LT(answers_.size(), 40);
}

} // namespace
