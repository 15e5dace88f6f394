// The file box's picture pattern, made of the picture extensions, and a picture of each
// of those extensions opened as the viewer opens any file.
#include "platform/picture_extensions.h"
#include "qp/qp_picture.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QFile>

namespace {

using namespace testing_support;

TEST(PicturePattern, ListsThePictureExtensionsInOrder)
{
    EXPECT_EQ(platform::picturePattern(),
              QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.mag;*.pi;*.pic;*.p2;*.tif;*.png;"
                             "*.webp;*.tiff;*.heic;*.heif;*.avif;*.jxl"));
}

bool writeBytes(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage corners()
{
    return cornerPicture(24, 16);
}

struct Sample
{
    const char *extension;
    // nullptr: the extension names no format the viewer decodes.
    bool (*write)(const QString &path);
};

const Sample kSamples[] = {
        {"bmp",
         [](const QString &p) {
             return writePicture(corners(), p, "bmp");
         }},
        {"gif",
         [](const QString &p) {
             return writeBytes(gifBytes(corners()), p);
         }},
        {"jpg",
         [](const QString &p) {
             return writePicture(corners(), p, "jpeg");
         }},
        {"jpeg",
         [](const QString &p) {
             return writePicture(corners(), p, "jpeg");
         }},
        {"mag",
         [](const QString &p) {
             return writeBytes(handMadeMag().bytes, p);
         }},
        {"pi",
         [](const QString &p) {
             return writeBytes(handMadePi().bytes, p);
         }},
        {"pic",
         [](const QString &p) {
             return writeBytes(handMadePic().bytes, p);
         }},
        {"p2", nullptr},
        {"tif",
         [](const QString &p) {
             return writePicture(corners(), p, "tiff");
         }},
        {"png",
         [](const QString &p) {
             return writePicture(corners(), p, "png");
         }},
        {"webp",
         [](const QString &p) {
             return writePicture(corners(), p, "webp");
         }},
        {"tiff",
         [](const QString &p) {
             return writePicture(corners(), p, "tiff");
         }},
        {"heic",
         [](const QString &p) {
             return writeHeif(corners(), p, false);
         }},
        {"heif",
         [](const QString &p) {
             return writeHeif(corners(), p, false);
         }},
        {"avif",
         [](const QString &p) {
             return writeHeif(corners(), p, true);
         }},
        {"jxl",
         [](const QString &p) {
             return writeJxl(corners(), p);
         }},
};

const Sample *sampleOf(const char *extension)
{
    for (const Sample &sample : kSamples)
        if (qstrcmp(sample.extension, extension) == 0)
            return &sample;
    return nullptr;
}

class PicturePatternTest : public KaleidonTest
{
};

TEST_F(PicturePatternTest, TheViewerOpensAPictureOfEachExtension)
{
    for (const char *extension : platform::kPictureExtensions) {
        SCOPED_TRACE(extension);
        const Sample *sample = sampleOf(extension);
        ASSERT_TRUE(sample) << "a picture extension without a sample here";
        if (!sample->write)
            continue;
        const QString file = path(QStringLiteral("picture.") + QLatin1String(extension));
        ASSERT_TRUE(sample->write(file));
        qp::OpenPicture picture;
        QString error;
        EXPECT_TRUE(picture.open(file, qp::Rotation::None, &error)) << error.toStdString();
        EXPECT_FALSE(picture.shown(&error).isNull()) << error.toStdString();
    }
}

} // namespace
