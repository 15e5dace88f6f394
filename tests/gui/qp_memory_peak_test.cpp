// The viewer's peak memory, as the kernel counts it for the real qp process (VmHWM),
// while it opens and saves a picture of each kind at the largest size it takes: the
// decoding, every conversion and the saved bitmap together stay under 1 GiB. Pictures
// of formats that cost little to make are made at that size; a HEIF or JPEG XL so large
// takes minutes to encode, so theirs are smaller and the test checks that their peak
// per pixel stays within what the viewer counts for them.
#include "changer/qp_link.h"
#include "platform/dde_client.h"
#include "qp/qp_modern.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdio>
#include <functional>

namespace {

using namespace testing_support;

constexpr qint64 kGiB = qint64{1} << 30;

// The most memory a process has held, in bytes.
qint64 peakOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

class QpMemoryPeakTest : public KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer's shadow and quarantine say nothing of the real viewer's memory.
        GTEST_SKIP() << "memory peaks are measured in the ordinary build";
#endif
    }

    // Opens the picture and saves it as the wallpaper's bitmap in a viewer of its own;
    // the viewer's peak, or -1 when it refused the picture.
    qint64 openAndSavePeak(const QString &picture)
    {
        QpProcess qp;
        EXPECT_TRUE(qp.start());
        platform::DdeClient client;
        client.setLinkTopic(QStringLiteral("QP|System"));
        client.setLinkItem(QStringLiteral("WindowRect"));
        EXPECT_EQ(client.setLinkMode(platform::LinkMode::Automatic), 0);
        const QString bitmap = path(QStringLiteral("Qp_saved.bmp"));
        const int result = client.linkExecute(
                changer::wallpaperCommand(picture, QStringLiteral("N"), workDir()));
        const qint64 peak = peakOf(qp.pid());
        QFile::remove(bitmap);
        QFile::remove(picture);
        if (result != 0) {
            ADD_FAILURE() << picture.toStdString() << ": " << client.errorReason().toStdString();
            return -1;
        }
        return peak;
    }

    // Checks and prints one picture's peak.
    void expectUnderTheLimit(const char *name, const QString &picture)
    {
        const qint64 peak = openAndSavePeak(picture);
        std::printf("%-40s peak %5lld MB\n", name, peak / (1024 * 1024));
        EXPECT_GT(peak, 0) << name;
        EXPECT_LT(peak, kGiB) << name;
    }
};

TEST_F(QpMemoryPeakTest, A16BitGreyPngOfTheLargestSizeStaysUnder1GiB)
{
    QImage grey(16383, 16383, QImage::Format_Grayscale16);
    grey.fill(QColor(90, 90, 90));
    const QString picture = path(QStringLiteral("grey16.png"));
    QImageWriter writer(picture, "png");
    writer.setQuality(80); // the fastest compression
    ASSERT_TRUE(writer.write(grey));
    grey = QImage();
    expectUnderTheLimit("PNG, 16-bit grey, 16383x16383", picture);
}

TEST_F(QpMemoryPeakTest, PiAndMagOfTheLargestSizeStayUnder1GiB)
{
    // Small files whose copies and runs fill every pixel of the size they claim.
    expectUnderTheLimit("Pi, 16 colours, 16383x16383",
                        writeFile(QStringLiteral("big.pi"), filledPi(16383, 16383)));
    expectUnderTheLimit("MAG, 256 colours, 16383x16383",
                        writeFile(QStringLiteral("big.mag"), filledMag(16383, 16383)));
}

TEST_F(QpMemoryPeakTest, APicOfTheLargestSizeStaysUnder1GiB)
{
    expectUnderTheLimit("PIC, 15-bit colour, 11990x11990",
                        writeFile(QStringLiteral("big.pic"), filledPic(11990, 11990)));
}

TEST_F(QpMemoryPeakTest, APalettePngOfTheLargestSizeStaysUnder1GiB)
{
    QImage palette(16383, 16383, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
    palette.fill(1);
    const QString png = path(QStringLiteral("palette.png"));
    QImageWriter pngWriter(png, "png");
    pngWriter.setQuality(80);
    ASSERT_TRUE(pngWriter.write(palette));
    palette = QImage();
    expectUnderTheLimit("PNG, palette, 16383x16383", png);
}

TEST_F(QpMemoryPeakTest, A16BitColourTiffOfTheLargestSizeStaysUnder1GiB)
{

    // 64 bits a pixel as decoded: the largest such picture is under 2^27 pixels.
    QImage colour(11200, 11200, QImage::Format_RGBX64);
    colour.fill(QColor(30, 60, 90));
    const QString tiff = path(QStringLiteral("colour16.tif"));
    ASSERT_TRUE(QImageWriter(tiff, "tiff").write(colour));
    colour = QImage();
    expectUnderTheLimit("TIFF, 16-bit colour, 11200x11200", tiff);
}

TEST_F(QpMemoryPeakTest, HeifAndJpegXlPeaksStayWithinWhatIsCounted)
{
    // What a viewer holds anyway, with a picture of a few pixels open and saved.
    const qint64 idle = openAndSavePeak(writeCornerPicture(QStringLiteral("small.png"), 8, 8));
    ASSERT_GT(idle, 0);
    const QImage photo = cornerPicture(2000, 1500);
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> write;
        double counted; // bytes a pixel
    } cases[] = {
            {"HEIF", [&](const QString &file) { return writeHeif(photo, file, false); },
             qp::kHeifPeakBytesPerPixel},
            {"AVIF", [&](const QString &file) { return writeHeif(photo, file, true); },
             qp::kHeifPeakBytesPerPixel},
            {"JPEG XL", [&](const QString &file) { return writeJxl(photo, file); },
             qp::kJxlPeakBytesPerPixel},
    };
    for (const auto &c : cases) {
        const QString file = path(QStringLiteral("photo"));
        ASSERT_TRUE(c.write(file)) << c.name;
        const qint64 fileBytes = QFileInfo(file).size();
        const qint64 peak = openAndSavePeak(file);
        const double perPixel = double(peak - idle - fileBytes) / (2000.0 * 1500.0);
        std::printf("%-10s 2000x1500: peak %lld MB, %.2f bytes a pixel beside the idle %lld MB, "
                    "%.0f counted\n",
                    c.name, peak / (1024 * 1024), perPixel, idle / (1024 * 1024), c.counted);
        EXPECT_LE(perPixel, c.counted) << c.name;
    }
}

} // namespace
