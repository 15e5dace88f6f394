// HEIF (HEVC), AVIF and JPEG XL pictures made with their libraries' encoders: the
// viewer reads them upright as the file says, saves them, and refuses cut ones.
#include "qp/qp_modern.h"
#include "qp/qp_picture.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QFile>
#include <functional>

namespace {

using namespace testing_support;

struct ModernCase
{
    const char *name;
    std::function<bool(const QImage &, const QString &, int orientation)> write;
    bool lossless;
};

const ModernCase kCases[] = {
        {"HEIC", [](const QImage &p, const QString &f, int o) { return writeHeif(p, f, false, o); },
         false},
        {"AVIF", [](const QImage &p, const QString &f, int o) { return writeHeif(p, f, true, o); },
         false},
        {"JPEG XL", [](const QImage &p, const QString &f, int o) { return writeJxl(p, f, o); },
         true},
};

class QpModernTest : public KaleidonTest
{
};

TEST_F(QpModernTest, KnownPicturesDecodeUprightAndSave)
{
    const QImage source = cornerPicture(64, 48);
    // Orientation 6: stored sideways, shown turned right; 3: upside down.
    const struct
    {
        int orientation;
        QSize size;
        QList<QColor> corners;
    } orientations[] = {
            {1, {64, 48}, {kTopLeft, kTopRight, kBottomLeft, kBottomRight}},
            {6, {48, 64}, {kBottomLeft, kTopLeft, kBottomRight, kTopRight}},
            {3, {64, 48}, {kBottomRight, kBottomLeft, kTopRight, kTopLeft}},
    };
    for (const ModernCase &c : kCases) {
        for (const auto &o : orientations) {
            SCOPED_TRACE(testing::Message() << c.name << ", orientation " << o.orientation);
            const QString file = path(QStringLiteral("picture.bin"));
            ASSERT_TRUE(c.write(source, file, o.orientation));
            qp::OpenPicture picture;
            QString error;
            ASSERT_TRUE(picture.open(file, qp::Rotation::None, &error)) << error.toStdString();
            const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
            ASSERT_TRUE(picture.save(bitmap, &error)) << error.toStdString();
            const QImage saved(bitmap);
            EXPECT_EQ(saved.size(), o.size);
            EXPECT_TRUE(nearAll(corners(saved), o.corners));
            if (c.lossless && o.orientation == 1) {
                EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), source);
            }
        }
    }
}

TEST_F(QpModernTest, CutFilesAreRefused)
{
    for (const ModernCase &c : kCases) {
        const QString whole = path(QStringLiteral("whole.bin"));
        ASSERT_TRUE(c.write(cornerPicture(96, 64), whole, 1)) << c.name;
        const QByteArray bytes = readFile(whole);
        for (const double part : {0.3, 0.7, 0.95}) {
            const QString file = writeFile(QStringLiteral("cut.bin"),
                                           bytes.left(qsizetype(bytes.size() * part)));
            qp::OpenPicture picture;
            QString error;
            EXPECT_FALSE(picture.open(file, qp::Rotation::None, &error))
                    << c.name << " cut to " << part;
            EXPECT_TRUE(error.startsWith(file)) << error.toStdString();
        }
    }
}

// Found by fuzzing: sides near 2^32 overflowed the memory check.
TEST_F(QpModernTest, AJpegXlOfHugeSidesIsRefused)
{
    const QByteArray bytes
            = QByteArray::fromHex("ff0afeffffffffffffffffffffffffffffffffffffffff0afd0a");
    const QString file = writeFile(QStringLiteral("huge.jxl"), bytes);
    QString error;
    EXPECT_TRUE(qp::decodeJxl(file, &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("memory limit"))) << error.toStdString();
}

TEST_F(QpModernTest, TheSignaturesAreToldApart)
{
    const QString heic = path(QStringLiteral("a.heic"));
    const QString jxl = path(QStringLiteral("a.jxl"));
    ASSERT_TRUE(writeHeif(cornerPicture(16, 16), heic, false));
    ASSERT_TRUE(writeJxl(cornerPicture(16, 16), jxl));
    const QByteArray heifStart = readFile(heic).left(64);
    const QByteArray jxlStart = readFile(jxl).left(64);
    EXPECT_TRUE(qp::isHeif(heifStart));
    EXPECT_FALSE(qp::isJxl(heifStart));
    EXPECT_TRUE(qp::isJxl(jxlStart));
    EXPECT_FALSE(qp::isHeif(jxlStart));
    EXPECT_FALSE(qp::isHeif(QByteArray("\xff\xd8\xff\xe0", 4)));
    EXPECT_FALSE(qp::isJxl(QByteArray()));
}

} // namespace
