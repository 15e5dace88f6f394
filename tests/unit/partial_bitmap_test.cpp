// The trailer of a bitmap made for one view: what it names is read back, a trailer
// written before it named the size still reads, and a damaged one is no trailer.
#include "platform/partial_bitmap.h"
#include "support/test_environment.h"

#include <QImage>

namespace {

using namespace testing_support;

class PartialBitmapTest : public KaleidonTest
{
protected:
    // A 3 x 2 24-bit bitmap with these bytes after its pixels.
    QString bitmapEndingIn(const QByteArray &trailer)
    {
        const QString file = path(QStringLiteral("saved.bmp"));
        EXPECT_TRUE(QImage(3, 2, QImage::Format_RGB888).save(file, "BMP"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::Append));
        out.write(trailer);
        return file;
    }
};

TEST_F(PartialBitmapTest, ATrailerNamesThePictureItsTurnAndItsSize)
{
    const platform::PartialSource scaled{QStringLiteral("/photos/海 1.jpg"), QStringLiteral("L"),
                                         QSize(4000, 6000)};
    EXPECT_EQ(platform::readPartialSource(bitmapEndingIn(platform::partialBitmapTrailer(scaled))),
              scaled);

    const struct
    {
        const char *trailer;
        std::optional<platform::PartialSource> read;
    } cases[] = {
            {"KALEIDON-PARTIAL\nN\n/p.jpg", platform::PartialSource{"/p.jpg", "N", QSize()}},
            {"KALEIDON-PARTIAL\nR 10x20\n/p.jpg", platform::PartialSource{"/p.jpg", "R", {10, 20}}},
            {"KALEIDON-PARTIAL\nR 10x\n/p.jpg", std::nullopt},
            {"KALEIDON-PARTIAL\nR 0x20\n/p.jpg", std::nullopt},
            {"KALEIDON-PARTIAL\nR10x20\n/p.jpg", std::nullopt},
            {"KALEIDON-PARTIAL\nNN\n/p.jpg", std::nullopt},
            {"KALEIDON-PARTIAL\n\n/p.jpg", std::nullopt},
            {"KALEIDON-PARTIAL\nN 1x1\n", std::nullopt},
            {"SOMETHING-ELSE\nN\n/p.jpg", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::readPartialSource(bitmapEndingIn(c.trailer)), c.read) << c.trailer;
}

} // namespace
