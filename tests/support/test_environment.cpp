#include "test_environment.h"

#include "support/qp_pictures.h"

#include <QFile>
#include <QImage>
#include <cstdlib>

namespace testing_support {

namespace {

void setEnv(const char *name, const QString &value)
{
    qputenv(name, value.toLocal8Bit());
}

} // namespace

void KaleidonTest::SetUp()
{
    root_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(root_->isValid());
    const QDir base(root_->path());
    for (const char *sub : {"home", "config", "data", "cache", "runtime", "work"})
        ASSERT_TRUE(base.mkpath(QString::fromLatin1(sub)));
    QFile::setPermissions(base.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", base.filePath("home"));
    setEnv("XDG_CONFIG_HOME", base.filePath("config"));
    setEnv("XDG_DATA_HOME", base.filePath("data"));
    // The thumbnail cache shared with file managers is the test's own.
    setEnv("XDG_CACHE_HOME", base.filePath("cache"));
    setEnv("XDG_RUNTIME_DIR", base.filePath("runtime"));
    // The desktop "auto" finds is the one a test starts, never the session the suite runs in.
    for (const char *name : {"XDG_CURRENT_DESKTOP", "WAYLAND_DISPLAY", "SWAYSOCK"})
        qunsetenv(name);
    oldCwd_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base.filePath("work")));
}

void KaleidonTest::TearDown()
{
    QDir::setCurrent(oldCwd_);
    root_.reset();
}

QString KaleidonTest::workDir() const
{
    return QDir(root_->path()).filePath("work");
}

QString KaleidonTest::cacheDir() const
{
    return QDir(root_->path()).filePath("cache");
}

QString KaleidonTest::path(const QString &name) const
{
    return QDir(workDir()).filePath(name);
}

QString KaleidonTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString target = path(name);
    QFile file(target);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return target;
}

QString KaleidonTest::writeColourPicture(const QString &name, int width, int height,
                                         QColor colour) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = path(name);
    EXPECT_TRUE(image.save(file));
    return file;
}

QString KaleidonTest::writeCornerPicture(const QString &name, int width, int height) const
{
    const QString file = path(name);
    EXPECT_TRUE(writePicture(cornerPicture(width, height), file, "png"));
    return file;
}

QByteArray KaleidonTest::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString binDir()
{
    return QString::fromUtf8(KALEIDON_BIN_DIR);
}

} // namespace testing_support
