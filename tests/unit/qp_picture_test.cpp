// The viewer's picture work without a window: reading, turning and saving bitmaps.
#include "qp/qp_bitmap.h"
#include "qp/qp_orientation.h"
#include "qp/qp_picture.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <QtEndian>

namespace {

using namespace testing_support;
using qp::Rotation;

const QByteArray kFormats[] = {"bmp", "gif", "jpeg", "png", "tiff", "webp"};

class QpPictureTest : public KaleidonTest
{
protected:
    QString writeCorners(const QString &name, const QByteArray &format, int w = 60, int h = 40)
    {
        const QString file = path(name);
        EXPECT_TRUE(writePicture(cornerPicture(w, h), file, format)) << format.constData();
        return file;
    }
};

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Opens a picture as the viewer does and gives it as shown.
QImage loadPicture(const QString &file, QString *error, Rotation rotation = Rotation::None)
{
    qp::OpenPicture picture;
    return picture.open(file, rotation, error) ? picture.shown(error) : QImage();
}

QImage rotatePicture(const QImage &picture, Rotation rotation)
{
    return qp::transformedPicture(picture, qp::rotationTransform(rotation));
}

TEST_F(QpPictureTest, TurnsLeftAndRightLikeQtDoes)
{
    QImage source(7, 3, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 30, y * 60, x + y));
    const struct
    {
        Rotation rotation;
        qreal degrees;
    } cases[] = {{Rotation::Left, -90}, {Rotation::Right, 90}};
    for (const auto &c : cases) {
        const QImage turned = rotatePicture(source, c.rotation);
        EXPECT_EQ(turned.size(), QSize(3, 7));
        EXPECT_EQ(turned.format(), QImage::Format_RGB32);
        EXPECT_EQ(turned, source.transformed(QTransform().rotate(c.degrees)));
        // Written as a bitmap, turned on the way, it is the same picture.
        const QString file = path(QStringLiteral("turned.bmp"));
        QString error;
        ASSERT_TRUE(qp::saveBitmap(source, qp::rotationTransform(c.rotation), file, &error));
        EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), turned);
    }
    EXPECT_EQ(rotatePicture(source, Rotation::None), source);
}

TEST_F(QpPictureTest, TurnsCornersOfALargerPicture)
{
    // Larger than one tile, with odd edges.
    const QImage source = cornerPicture(201, 131);
    const QImage left = rotatePicture(source, Rotation::Left);
    EXPECT_EQ(at(left, 0, 0), kTopRight);
    EXPECT_EQ(at(left, 130, 0), kBottomRight);
    EXPECT_EQ(at(left, 0, 200), kTopLeft);
    EXPECT_EQ(at(left, 130, 200), kBottomLeft);
    const QImage right = rotatePicture(source, Rotation::Right);
    EXPECT_EQ(at(right, 0, 0), kBottomLeft);
    EXPECT_EQ(at(right, 130, 0), kTopLeft);
    EXPECT_EQ(at(right, 0, 200), kBottomRight);
    EXPECT_EQ(at(right, 130, 200), kTopRight);
}

TEST_F(QpPictureTest, SavesAnUncompressed24BitBitmap)
{
    QImage source(5, 3, QImage::Format_RGB32); // rows of 15 bytes padded to 16
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, qRgb(x * 50, y * 100, 7));
    const QString file = path(QStringLiteral("out.bmp"));
    QString error;
    ASSERT_TRUE(qp::saveBitmap(source, file, &error)) << error.toStdString();
    const QByteArray bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 54 + 16 * 3);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), 54u + 48u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), 0u);
    // Bottom row first, blue-green-red.
    EXPECT_EQ(bytes.mid(54, 3), QByteArray("\x07\xc8\x00", 3));
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), source);
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files), QStringList({QStringLiteral("out.bmp")}));
}

TEST_F(QpPictureTest, AFailedSaveWritesNothing)
{
    QString error;
    EXPECT_FALSE(
            qp::saveBitmap(cornerPicture(4, 4), path(QStringLiteral("no/such/out.bmp")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(qp::saveBitmap(QImage(), path(QStringLiteral("out.bmp")), &error));
    EXPECT_TRUE(QDir(workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(QpPictureTest, ReadsEveryFormatWithoutWideningIt)
{
    for (const QByteArray &format : kFormats) {
        const QString file = writeCorners(QStringLiteral("a.") + format, format);
        QString error;
        const QImage picture = loadPicture(file, &error);
        ASSERT_FALSE(picture.isNull()) << format.constData() << ": " << error.toStdString();
        // A JPEG stays 24-bit: no 32-bit copy where fewer bits do.
        EXPECT_TRUE(format != "jpeg" || picture.format() == QImage::Format_BGR888);
        EXPECT_EQ(picture.size(), QSize(60, 40));
        EXPECT_TRUE(near(at(picture, 2, 2), kTopLeft)) << format.constData();
        EXPECT_TRUE(near(at(picture, 57, 37), kBottomRight)) << format.constData();
    }
}

TEST_F(QpPictureTest, APalettePictureStaysIndexedAndSavesItsColours)
{
    const QString file = path(QStringLiteral("palette.png"));
    const QImage indexed = cornerPicture(30, 20).convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(indexed.save(file, "png"));
    QString error;
    const QImage picture = loadPicture(file, &error, Rotation::Left);
    ASSERT_EQ(picture.format(), QImage::Format_Indexed8) << error.toStdString();
    const QString bitmap = path(QStringLiteral("palette.bmp"));
    ASSERT_TRUE(qp::saveBitmap(picture, bitmap, &error)) << error.toStdString();
    EXPECT_EQ(QImage(bitmap).convertToFormat(QImage::Format_RGB32),
              rotatePicture(cornerPicture(30, 20), Rotation::Left));
}

TEST_F(QpPictureTest, TurnsAPhotoUprightByItsExifOrientation)
{
    const QString file = path(QStringLiteral("photo.jpg"));
    QImageWriter writer(file, "jpeg");
    writer.setQuality(95);
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(cornerPicture(60, 40)));
    QString error;
    const QImage upright = loadPicture(file, &error);
    ASSERT_FALSE(upright.isNull()) << error.toStdString();
    // Stored 60x40; the tag says "turn right" to show it upright.
    EXPECT_EQ(upright.size(), QSize(40, 60));
    EXPECT_TRUE(near(at(upright, 2, 2), kBottomLeft));
    EXPECT_TRUE(near(at(upright, 37, 2), kTopLeft));
}

TEST_F(QpPictureTest, RefusesBadPicturesWithAReason)
{
    // A JPEG whose frame header claims 40000x40000 pixels: refused before decoding.
    QByteArray huge = readFile(writeCorners(QStringLiteral("small.jpg"), "jpeg", 8, 8));
    const qsizetype frame = huge.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(frame, 0);
    qToBigEndian<quint16>(40000, huge.data() + frame + 5);
    qToBigEndian<quint16>(40000, huge.data() + frame + 7);
    const QByteArray png = readFile(writeCorners(QStringLiteral("whole.png"), "png"));
    QByteArray corruptPng = png;
    for (qsizetype i = 60; i < corruptPng.size() - 20; i += 7)
        corruptPng[i] = static_cast<char>(corruptPng[i] ^ 0x5a);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.png"))));
    // A JPEG start whose header the toolkit's reader fails on: its format is then no format.
    const QByteArray badHeader = QByteArray::fromBase64(
            "/9hbSwIAcGAAAP9QSUNtYWRlIGNTaSsAEGEAAHkgaGFkW+8oIN9QMM94QAQAAwD4C+BJ");

    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
            {"huge.jpg", huge, "larger than the memory limit"},
            {"noise.jpg", QByteArray(500, '\x37'), "not a picture"},
            {"empty.png", QByteArray(), "not a picture"},
            {"corrupt.png", corruptPng, "cannot decode"},
            {"bad-header.jpg", badHeader, "cannot decode"},
    };
    for (const auto &c : cases) {
        const QString file = writeFile(QString::fromLatin1(c.name), c.bytes);
        QString error;
        EXPECT_TRUE(loadPicture(file, &error).isNull()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason)))
                << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.startsWith(file)) << c.name;
    }
    QString error;
    EXPECT_TRUE(loadPicture(path(QStringLiteral("missing.jpg")), &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("file not found")));
    EXPECT_TRUE(loadPicture(path(QStringLiteral("folder.png")), &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("not a file")));
}

TEST_F(QpPictureTest, RefusesTruncatedPicturesOfEveryFormat)
{
    for (const QByteArray &format : kFormats) {
        const QByteArray whole
                = readFile(writeCorners(QStringLiteral("whole.") + format, format, 300, 200));
        for (const double part : {0.5, 0.9, 0.99}) {
            const QString name = QStringLiteral("cut%1.").arg(part) + format;
            const QString file = writeFile(name, whole.left(qsizetype(whole.size() * part)));
            QString error;
            EXPECT_TRUE(loadPicture(file, &error).isNull())
                    << format.constData() << " cut to " << part;
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

} // namespace
