// Saving for a view: a JPEG decoded at the DCT scale a fit or fill needs, or only in
// the part the screens show, gives the same pixels there as the whole picture's
// decoding, and the saved bitmap keeps the picture's true size.
#include "platform/partial_bitmap.h"
#include "qp/qp_commands.h"
#include "qp/qp_picture.h"
#include "qp/qp_save_hint.h"
#include "qp/qp_scale.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QImage>

namespace {

using namespace testing_support;
using qp::Rotation;
using qp::SaveHint;
using Kind = SaveHint::Kind;

// Where two pictures of one size first differ, as "x,y: a != b"; empty when they match.
std::string firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("%1,%2: %3 != %4")
                        .arg(x)
                        .arg(y)
                        .arg(a.pixel(x, y), 0, 16)
                        .arg(b.pixel(x, y), 0, 16)
                        .toStdString();
    return {};
}

SaveHint boxHint(Kind kind, int width, int height)
{
    SaveHint hint;
    hint.kind = kind;
    hint.box = QSize(width, height);
    return hint;
}

// Centred on screens up to width × height.
SaveHint centred(int width, int height)
{
    SaveHint hint = boxHint(Kind::Area, width, height);
    hint.anchor = QPoint(width, height);
    hint.share = QPoint(1, 1);
    return hint;
}

TEST(QpSaveHint, ChoosesTheLargestDctScaleStillAtLeastTheTarget)
{
    struct Case
    {
        QSize picture;
        SaveHint hint;
        QSize scaled;
        int denominator;
    };
    const Case cases[] = {
            // Fit into 1920×1080: the height binds (1620×1080); 1/2 gives 3000×2000.
            {{6000, 4000}, boxHint(Kind::Fit, 1920, 1080), {1620, 1080}, 2},
            // Fill: the width binds (1920×1280); 1/2 still, 1/4 (1500) is too small.
            {{6000, 4000}, boxHint(Kind::Fill, 1920, 1080), {1920, 1280}, 2},
            // Far larger: 1/8 is still enough.
            {{16000, 12000}, boxHint(Kind::Fit, 1024, 768), {1024, 768}, 8},
            {{16000, 12000}, boxHint(Kind::Fit, 1920, 1080), {1440, 1080}, 8},
            {{16000, 12000}, boxHint(Kind::Fill, 2560, 1440), {2560, 1920}, 4},
            // Exactly half: 1/2 gives the target to the pixel.
            {{3840, 2160}, boxHint(Kind::Fit, 1920, 1080), {1920, 1080}, 2},
            // Rounded up sides: 1/2 of 3841 is 1921, still enough.
            {{3841, 2161}, boxHint(Kind::Fit, 1920, 1080), {1920, 1080}, 2},
            // A picture no larger than the box is not scaled.
            {{1920, 1080}, boxHint(Kind::Fill, 1920, 1080), {1920, 1080}, 1},
            {{800, 600}, boxHint(Kind::Fit, 1920, 1080), {800, 600}, 1},
            // Just too large for 1/2.
            {{3000, 2000}, boxHint(Kind::Fit, 1920, 1080), {1620, 1080}, 1},
            // Other kinds keep the picture as it is.
            {{6000, 4000}, centred(1920, 1080), {6000, 4000}, 1},
            {{6000, 4000}, SaveHint{}, {6000, 4000}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.picture.width() << "x" << c.picture.height() << " into "
                     << c.hint.box.width() << "x" << c.hint.box.height());
        EXPECT_EQ(qp::scaledSize(c.picture, c.hint), c.scaled);
        EXPECT_EQ(qp::jpegScaleDenominator(c.picture, c.hint), c.denominator);
    }
}

TEST(QpSaveHint, TheVisibleAreaFollowsThePlacement)
{
    const int m = qp::kAreaMargin;
    struct Case
    {
        QSize picture;
        SaveHint hint;
        QRect area;
    };
    SaveHint left = boxHint(Kind::Area, 1920, 1080); // left edge at 100, top at -50
    left.anchor = QPoint(200, -100);
    SaveHint right = boxHint(Kind::Area, 1920, 1080); // right edge 10 in, bottom edge on
    right.anchor = QPoint(2 * (1920 - 10), 2 * 1080);
    right.share = QPoint(2, 2);
    SaveHint away = left; // left edge beyond the screen's right
    away.anchor = QPoint(2 * 5000, 0);
    const Case cases[] = {
            {{6000, 4000},
             centred(1920, 1080),
             QRect(2040 - m, 1460 - m, 1920 + 2 * m, 1080 + 2 * m)},
            // Odd differences: the margin covers the desktop's rounding either way.
            {{6001, 4001},
             centred(1920, 1080),
             QRect(2040 - m, 1460 - m, 1921 + 2 * m, 1081 + 2 * m)},
            {{1000, 800}, centred(1920, 1080), QRect(0, 0, 1000, 800)},
            {{6000, 4000}, left, QRect(0, 50 - m, 1820 + m, 1080 + 2 * m)},
            {{6000, 4000}, right, QRect(6000 - 1910 - m, 4000 - 1080 - m, 1910 + m, 1080 + m)},
            {{6000, 4000}, away, QRect()},
            {{6000, 4000}, boxHint(Kind::Fit, 1920, 1080), QRect(0, 0, 6000, 4000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        EXPECT_EQ(qp::visibleArea(c.picture, c.hint), c.area);
    }
}

TEST(QpSaveHint, SaveForIsParsedAndCheckedAsAWhole)
{
    QString error;
    const auto parsed
            = qp::parseCommands(QStringLiteral("[SaveFor(fit,1920,1080)][SaveFor(FILL,800,600)]"
                                               "[SaveFor(AREA,1920,1080,-40,0,2160,2)]"),
                                &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    ASSERT_EQ(parsed->size(), 3);
    EXPECT_EQ((*parsed)[0].hint, boxHint(Kind::Fit, 1920, 1080));
    EXPECT_EQ((*parsed)[1].hint, boxHint(Kind::Fill, 800, 600));
    SaveHint area = boxHint(Kind::Area, 1920, 1080);
    area.anchor = QPoint(-40, 2160);
    area.share = QPoint(0, 2);
    EXPECT_EQ((*parsed)[2].verb, qp::Command::Verb::SaveFor);
    EXPECT_EQ((*parsed)[2].hint, area);
    for (const char *bad :
         {"[SaveFor(FIT,0,1080)]", "[SaveFor(FIT,1920)]", "[SaveFor(FIT,-1,5)]",
          "[SaveFor(AREA,1920,1080,0,3,0,1)]", "[SaveFor(AREA,1920,1080)]",
          "[SaveFor(\"FIT\",1920,1080)]", "[SaveFor(FIT,1920,1080,1)]", "[SaveFor(ZOOM,1920,1080)]",
          "[SaveFor(FIT,1920,--5)]", "[SaveFor(FIT,1920,99999999999)]", "[FileOpenEx(\"a\",-)]"})
        EXPECT_FALSE(qp::parseCommands(QString::fromLatin1(bad), &error)) << bad;
}

TEST(QpSaveHint, AreaAveragingTakesTheMeanOfWhatEachPixelCovers)
{
    // Columns 0, 100, 200, ... : a third of a scale step each.
    QImage stripes(6, 3, QImage::Format_BGR888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            stripes.setPixel(x, y, qRgb(x * 40, y * 100, 90));
    struct Case
    {
        QSize size;
        QList<QRgb> firstRow;
    };
    const Case cases[] = {
            // Halves: pairs of columns, rows 0 and 1.5 of 3 (1 whole, half of the next).
            {{3, 2}, {qRgb(20, 33, 90), qRgb(100, 33, 90), qRgb(180, 33, 90)}},
            // Quarters of 6 columns: 1.5 each; the second takes the half of column 1.
            {{4, 3}, {qRgb(13, 0, 90), qRgb(67, 0, 90), qRgb(133, 0, 90), qRgb(187, 0, 90)}},
            {{1, 1}, {qRgb(100, 100, 90)}},
            {{6, 3},
             {qRgb(0, 0, 90), qRgb(40, 0, 90), qRgb(80, 0, 90), qRgb(120, 0, 90), qRgb(160, 0, 90),
              qRgb(200, 0, 90)}},
    };
    for (const Case &c : cases) {
        const QImage scaled = qp::areaAveraged(stripes, c.size);
        ASSERT_EQ(scaled.size(), c.size);
        QList<QRgb> firstRow;
        for (int x = 0; x < c.size.width(); ++x)
            firstRow << (scaled.pixel(x, 0) | 0xff000000);
        EXPECT_EQ(firstRow, c.firstRow) << c.size.width() << "x" << c.size.height();
    }
}

class QpSaveHintPictures : public KaleidonTest
{
protected:
    // A JPEG of smooth gradients and sharp shapes, so every block differs.
    QString photoJpeg(int width, int height)
    {
        QImage p(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.setPixel(x, y,
                           qRgb(x * 255 / width, y * 255 / height,
                                ((x / 7) ^ (y / 5)) % 2 ? 200 : (x + y) % 256));
        const QString file = path(QStringLiteral("photo-%1x%2.jpg").arg(width).arg(height));
        EXPECT_TRUE(writePicture(p, file, "jpeg"));
        return file;
    }

    QImage saved(const QString &picture, Rotation rotation, const SaveHint &hint,
                 const QString &name)
    {
        qp::OpenPicture open;
        QString error;
        const QString bitmap = path(name);
        if (!open.open(picture, rotation, &error, hint) || !open.save(bitmap, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return QImage(bitmap).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(QpSaveHintPictures, AnAreaSaveHasTheWholeDecodingsPixelsAndTheTrueSize)
{
    const QString picture = photoJpeg(997, 603); // odd sides: blocks cut at the edges
    // Small screens, so the area lies inside with room on every side; a turn swaps
    // which rows and columns show.
    SaveHint low = centred(300, 200);
    low.anchor = QPoint(2 * 41 + 600, 2 * 13 + 400); // shifted off centre, off the blocks
    SaveHint edge = boxHint(Kind::Area, 320, 240); // right and bottom edges on the screen's
    edge.anchor = QPoint(640, 480);
    edge.share = QPoint(2, 2);
    for (const Rotation rotation : {Rotation::None, Rotation::Left, Rotation::Right}) {
        for (const SaveHint &hint : {low, edge}) {
            SCOPED_TRACE(testing::Message() << "turn " << int(rotation) << ", anchor "
                                            << hint.anchor.x() << "," << hint.anchor.y());
            const QImage whole = saved(picture, rotation, {}, QStringLiteral("whole.bmp"));
            const QImage part = saved(picture, rotation, hint, QStringLiteral("part.bmp"));
            ASSERT_EQ(part.size(), whole.size());
            const QRect area = qp::visibleArea(whole.size(), hint);
            ASSERT_FALSE(area.isEmpty());
            ASSERT_NE(area, whole.rect());
            EXPECT_EQ(firstDifference(part.copy(area), whole.copy(area)), "");
            // Left out: black, and the bitmap names its picture.
            EXPECT_EQ(part.pixel(whole.width() - 1 - area.left() / 2, 0) & 0xffffff, 0u);
            const auto source = platform::readPartialSource(path(QStringLiteral("part.bmp")));
            ASSERT_TRUE(source);
            EXPECT_EQ(source->picture, picture);
            EXPECT_FALSE(platform::readPartialSource(path(QStringLiteral("whole.bmp"))));
        }
    }
}

TEST_F(QpSaveHintPictures, AFitOrFillSaveIsScaledToItsTarget)
{
    const QString jpeg = photoJpeg(1200, 800);
    const QString png = path(QStringLiteral("photo.png"));
    ASSERT_TRUE(QImage(jpeg).save(png));
    for (const QString &picture : {jpeg, png}) {
        SCOPED_TRACE(picture.toStdString());
        const QImage fit = saved(picture, Rotation::None, boxHint(Kind::Fit, 300, 300),
                                 QStringLiteral("fit.bmp"));
        EXPECT_EQ(fit.size(), QSize(300, 200));
        const QImage fill = saved(picture, Rotation::Left, boxHint(Kind::Fill, 300, 300),
                                  QStringLiteral("fill.bmp"));
        EXPECT_EQ(fill.size(), QSize(300, 450));
        // Scaled smoothly (averaged, not sampled): the checks of the picture become
        // their mean colour, as in the toolkit's smooth scaling of the whole picture.
        const QImage expected
                = QImage(picture)
                          .scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        for (const QPoint at : {QPoint(40, 30), QPoint(150, 100), QPoint(260, 170)})
            EXPECT_TRUE(near(fit.pixelColor(at), expected.pixelColor(at), 12))
                    << at.x() << "," << at.y();
    }
}

TEST_F(QpSaveHintPictures, AHintHoldsForOneSaveOnly)
{
    const QString picture = photoJpeg(640, 480);
    qp::OpenPicture open;
    QString error;
    ASSERT_TRUE(open.open(picture, Rotation::None, &error, boxHint(Kind::Fit, 100, 100)));
    open.forgetHint();
    ASSERT_TRUE(open.save(path(QStringLiteral("after.bmp")), &error));
    EXPECT_EQ(QImage(path(QStringLiteral("after.bmp"))).size(), QSize(640, 480));

    const QString png = path(QStringLiteral("p.png"));
    ASSERT_TRUE(QImage(picture).save(png));
    ASSERT_TRUE(open.open(png, Rotation::None, &error, boxHint(Kind::Fit, 100, 100)));
    EXPECT_EQ(open.size(), QSize(100, 75));
    open.forgetHint();
    ASSERT_TRUE(open.save(path(QStringLiteral("png.bmp")), &error));
    EXPECT_EQ(QImage(path(QStringLiteral("png.bmp"))).size(), QSize(640, 480));
}

} // namespace
