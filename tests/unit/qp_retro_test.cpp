// The decoders of MAG, Pi and PIC on pictures built by hand, whose pixels are known;
// and what they make of cut, damaged and oversized files.
#include "qp/qp_picture.h"
#include "qp/qp_retro.h"
#include "support/qp_formats.h"
#include "support/test_environment.h"

#include <QFileInfo>
#include <QtEndian>

namespace {

using namespace testing_support;

struct RetroCase
{
    const char *name;
    HandMade (*make)();
    qp::RetroDecoder decoder;
};

HandMade croppedMag()
{
    return handMadeMag(true);
}
HandMade wholeMag()
{
    return handMadeMag(false);
}

const RetroCase kCases[] = {
        {"MAG, 16 colours", wholeMag, qp::decodeMag},
        {"MAG, edges inside the alignment", croppedMag, qp::decodeMag},
        {"MAG, 256 colours", handMadeMag256, qp::decodeMag},
        {"Pi, 16 colours", handMadePi, qp::decodePi},
        {"PIC, X68000 15-bit", handMadePic, qp::decodePic},
};

class QpRetroTest : public KaleidonTest
{
};

TEST_F(QpRetroTest, HandMadePicturesDecodeToTheirPixels)
{
    for (const RetroCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const HandMade file = c.make();
        EXPECT_EQ(qp::retroDecoderFor(file.bytes.left(16)), c.decoder);
        QString error;
        const QImage picture = c.decoder(file.bytes, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), file.expected);
    }
}

TEST_F(QpRetroTest, TheViewerOpensThemByContentAndSavesThemTurned)
{
    for (const RetroCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const HandMade made = c.make();
        // The name says nothing: the bytes choose the decoder.
        const QString file = writeFile(QStringLiteral("picture.dat"), made.bytes);
        qp::OpenPicture picture;
        QString error;
        ASSERT_TRUE(picture.open(file, qp::Rotation::Right, &error)) << error.toStdString();
        const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
        ASSERT_TRUE(picture.save(bitmap, &error)) << error.toStdString();
        EXPECT_EQ(QImage(bitmap).convertToFormat(QImage::Format_RGB32),
                  made.expected.transformed(QTransform().rotate(90)));
    }
}

TEST_F(QpRetroTest, EveryCutFileIsRefusedWithAReason)
{
    for (const RetroCase &c : kCases) {
        const QByteArray whole = c.make().bytes;
        for (qsizetype n = 0; n < whole.size(); ++n) {
            QString error;
            EXPECT_TRUE(c.decoder(whole.left(n), &error).isNull()) << c.name << " cut to " << n;
            EXPECT_FALSE(error.isEmpty()) << c.name << " cut to " << n;
        }
    }
}

TEST_F(QpRetroTest, DamagedFilesAreRefusedWithAReason)
{
    // A MAG whose first row copies from the row above.
    QByteArray magFromAbove = handMadeMag().bytes;
    const qsizetype flagB = magFromAbove.size() - 6 - 2;
    magFromAbove[flagB - 1] = char(0x80); // flag A: the first row's flag byte changes...
    magFromAbove[flagB] = char(0x40); // ...to "from above" for unit 0
    // A MAG of 65536 x 65536 pixels.
    QByteArray magHuge = handMadeMag().bytes;
    const qsizetype header = magHuge.indexOf('\x1a') + 1;
    qToLittleEndian<quint16>(0xffff, magHuge.data() + header + 8);
    qToLittleEndian<quint16>(0xffff, magHuge.data() + header + 10);
    // A Pi of 32 bits per pixel, and one whose first copy reaches before the picture.
    QByteArray piDepth = handMadePi().bytes;
    const qsizetype piHeader = piDepth.indexOf(QByteArray("filler", 6)) + 7;
    piDepth[piHeader + 3] = char(32);
    // A PIC of another machine.
    QByteArray picMachine = handMadePic().bytes;
    picMachine[picMachine.indexOf('\x1a') + 3] = char(1);

    const struct
    {
        const char *name;
        QByteArray bytes;
        qp::RetroDecoder decoder;
        const char *reason;
    } cases[] = {
            {"MAG copying from above the picture", magFromAbove, qp::decodeMag, "outside"},
            {"MAG too large", magHuge, qp::decodeMag, "memory limit"},
            {"MAG without signature", QByteArray("MAKI01  ") + QByteArray(100, 'x'), qp::decodeMag,
             "not a MAG"},
            {"Pi of 32 bits", piDepth, qp::decodePi, "32 bits"},
            {"PIC of another machine", picMachine, qp::decodePic, "machine 1"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_TRUE(c.decoder(c.bytes, &error).isNull()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason)))
                << c.name << ": " << error.toStdString();
    }
}

// A few bytes may claim a huge picture and fill it with one copy or run: each format's
// decoder refuses it from its header, before taking memory for it, and says its size.
TEST_F(QpRetroTest, TinyFilesClaimingHugePicturesAreRefusedBeforeDecoding)
{
    QByteArray magClaim = handMadeMag256().bytes;
    const qsizetype magHeader = magClaim.indexOf('\x1a') + 1;
    qToLittleEndian<quint16>(65534, magClaim.data() + magHeader + 8);
    qToLittleEndian<quint16>(5458, magClaim.data() + magHeader + 10);
    const struct
    {
        const char *name;
        QByteArray bytes;
        qp::RetroDecoder decoder;
        const char *reason;
    } cases[] = {
            {"Pi of 65535x5459", filledPi(65535, 5459), qp::decodePi,
             "picture of 65535×5459 pixels has more than the 268435456 pixels"},
            {"MAG of 65535x5459", magClaim, qp::decodeMag,
             "picture of 65535×5459 pixels has more than the 268435456 pixels"},
            {"PIC of 65535x5459", filledPic(65535, 5459), qp::decodePic,
             "picture of 65535×5459 pixels is larger than the memory limit"},
    };
    for (const auto &c : cases) {
        EXPECT_LT(c.bytes.size(), 1200) << c.name;
        QString error;
        EXPECT_TRUE(c.decoder(c.bytes, &error).isNull()) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason)))
                << c.name << ": " << error.toStdString();

        // The viewer refuses it and writes no bitmap.
        const QString file = writeFile(QStringLiteral("claim"), c.bytes);
        qp::OpenPicture picture;
        EXPECT_FALSE(picture.open(file, qp::Rotation::None, &error)) << c.name;
        EXPECT_FALSE(picture.save(path(QStringLiteral("out.bmp")), &error)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.bmp")))) << c.name;
    }
}

} // namespace
