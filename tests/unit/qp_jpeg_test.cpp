// JPEGs decoded by libjpeg-turbo straight into the bitmap give the pixels the toolkit's
// reader gives, for every kind of JPEG, every EXIF orientation and every turn; cut or
// corrupt ones are refused and the old bitmap stays.
#include "qp/qp_exif.h"
#include "qp/qp_picture.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QImageReader>
#include <QTransform>
#include <cstdlib>

namespace {

using namespace testing_support;
using qp::Rotation;

// Smooth gradients (as a camera gives) that differ along both axes, so a wrong turn
// or mirror shows everywhere.
QImage photo(int width, int height)
{
    QImage p(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.setPixel(x, y,
                       qRgb(x * 255 / width, y * 255 / height,
                            (x + 2 * y) * 255 / (width + 2 * height)));
    return p;
}

// The toolkit's reading of a JPEG, upright, then turned as the viewer is asked to.
QImage qtPath(const QString &file, Rotation rotation)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage upright = reader.read().convertToFormat(QImage::Format_RGB32);
    if (rotation == Rotation::None)
        return upright;
    return upright.transformed(QTransform().rotate(rotation == Rotation::Left ? -90 : 90));
}

// The largest difference of any channel; -1 when the sizes differ.
int difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

struct JpegCase
{
    const char *name;
    int width;
    int height;
    JpegOptions options;
};

const JpegCase kCases[] = {
        {"baseline", 64, 48, {}},
        {"baseline, odd width for row padding", 37, 23, {}},
        {"one pixel wide", 1, 17, {}},
        {"progressive", 61, 45, {.progressive = true}},
        {"grayscale", 35, 29, {.grayscale = true}},
        {"CMYK", 33, 27, {.cmyk = true}},
        {"restart markers", 150, 90, {.restartRows = 1}},
        {"progressive with restart markers", 97, 71, {.progressive = true, .restartRows = 2}},
        {"EXIF 2: mirrored", 39, 21, {.orientation = 2}},
        {"EXIF 3: upside down", 39, 21, {.orientation = 3}},
        {"EXIF 4: flipped", 39, 21, {.orientation = 4}},
        {"EXIF 5: transposed", 39, 21, {.orientation = 5}},
        {"EXIF 6: turned right", 39, 21, {.orientation = 6}},
        {"EXIF 7: transversed", 39, 21, {.orientation = 7}},
        {"EXIF 8: turned left", 39, 21, {.orientation = 8}},
        {"EXIF 6, progressive, odd", 41, 19, {.progressive = true, .orientation = 6}},
};

class QpJpegTest : public KaleidonTest
{
protected:
    // Opens and saves as the viewer does; the saved bitmap, read back.
    QImage streamed(const QString &file, Rotation rotation, QString *error)
    {
        qp::OpenPicture picture;
        const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
        if (!picture.open(file, rotation, error) || !picture.save(bitmap, error))
            return {};
        return QImage(bitmap).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(QpJpegTest, StreamedBitmapsMatchTheToolkitsReading)
{
    for (const JpegCase &c : kCases) {
        const QString file = path(QStringLiteral("case.jpg"));
        ASSERT_TRUE(writeJpeg(photo(c.width, c.height), file, c.options)) << c.name;
        for (const Rotation rotation : {Rotation::None, Rotation::Left, Rotation::Right}) {
            SCOPED_TRACE(testing::Message() << c.name << ", turn " << int(rotation));
            const QImage expected = qtPath(file, rotation);
            ASSERT_FALSE(expected.isNull());
            QString error;
            const QImage saved = streamed(file, rotation, &error);
            ASSERT_FALSE(saved.isNull()) << error.toStdString();
            EXPECT_LE(difference(saved, expected), 1)
                    << "size " << saved.width() << "x" << saved.height();
            // Shown in the window: decoded whole and turned once.
            qp::OpenPicture picture;
            ASSERT_TRUE(picture.open(file, rotation, &error));
            EXPECT_LE(difference(picture.shown(&error).convertToFormat(QImage::Format_RGB32),
                                 expected),
                      1);
        }
    }
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("Qp_saved.bmp"), QStringLiteral("case.jpg")}));
}

TEST_F(QpJpegTest, CutAndCorruptJpegsAreRefusedAndTheOldBitmapStays)
{
    const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
    const QString good = path(QStringLiteral("good.jpg"));
    ASSERT_TRUE(writeJpeg(photo(40, 30), good, {}));
    QString error;
    qp::OpenPicture first;
    ASSERT_TRUE(first.open(good, Rotation::None, &error) && first.save(bitmap, &error));
    const QByteArray before = readFile(bitmap);

    const QString source = path(QStringLiteral("source.jpg"));
    ASSERT_TRUE(writeJpeg(photo(300, 200), source, {.restartRows = 4}));
    const QByteArray whole = readFile(source);
    const qsizetype scan = whole.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(scan, 0);
    const QByteArray eoi("\xff\xd9", 2);
    // Cut in the middle of the scan, but ending with the end marker, so only decoding
    // finds out.
    const QByteArray cutWithEnd = whole.left((scan + whole.size()) / 2) + eoi;
    // A restart marker where it does not belong.
    QByteArray wrongMarker = whole;
    wrongMarker.replace((scan + whole.size()) / 2, 2, QByteArray("\xff\xd5", 2));
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
            {"cut.jpg", whole.left(whole.size() * 2 / 3), "cut short"},
            {"cut-with-end.jpg", cutWithEnd, "corrupt"},
            {"wrong-marker.jpg", wrongMarker, "corrupt"},
            {"header-only.jpg", whole.left(scan) + eoi, "not a picture"},
    };
    for (const auto &c : cases) {
        for (const Rotation rotation : {Rotation::None, Rotation::Right}) {
            SCOPED_TRACE(testing::Message() << c.name << ", turn " << int(rotation));
            const QString file = writeFile(QString::fromLatin1(c.name), c.bytes);
            qp::OpenPicture picture;
            const bool saved = picture.open(file, rotation, &error) && picture.save(bitmap, &error);
            EXPECT_FALSE(saved);
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            EXPECT_EQ(readFile(bitmap), before);
            EXPECT_EQ(QDir(workDir()).entryList({QStringLiteral("Qp_saved.bmp*")}, QDir::Files),
                      QStringList({QStringLiteral("Qp_saved.bmp")}))
                    << "a temporary file was left behind";
        }
    }
}

TEST_F(QpJpegTest, ExifOrientationIsReadFromBothByteOrdersAndDamageIsIgnored)
{
    const QByteArray little("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 28);
    const QByteArray big("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x08\0\0", 28);
    EXPECT_EQ(qp::exifOrientation(little), 6);
    EXPECT_EQ(qp::exifOrientation(big), 8);
    QByteArray outOfRange = little;
    outOfRange[24] = 9;
    EXPECT_EQ(qp::exifOrientation(outOfRange), 1);
    QByteArray farDirectory = little;
    farDirectory[10] = '\x7f';
    EXPECT_EQ(qp::exifOrientation(farDirectory), 1);
    for (qsizetype n = 0; n <= little.size(); ++n)
        EXPECT_EQ(qp::exifOrientation(little.left(n)), n == little.size() ? 6 : 1) << n;
    EXPECT_EQ(qp::exifOrientation(QByteArray("JFIF\0", 5)), 1);
}

} // namespace
