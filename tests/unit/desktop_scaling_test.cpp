/*
 * Tests the scaling path for fit and fill wallpapers. scaledRect computes where the scaled picture
 * lands on the screen. drawScaled resamples a BitmapRows picture into that rectangle of an output
 * image, and composeDesktop combines the two from a DesktopLayout. parseWallpaperStyle and
 * wallpaperStyleText convert the mode to and from its registry text.
 */
#include "platform/desktop/bitmap.h"
#include "platform/desktop/compose.h"
#include "platform/desktop/scaled_draw.h"
#include "platform/desktop/scaled_rect.h"
#include "support/case_name.h"
#include "support/test_environment.h"

#include <QImage>
#include <QPainter>
#include <memory>

namespace {

using platform::ScaleMode;

struct RectCase
{
    const char *name;
    QSize picture;
    QSize screen;
    ScaleMode mode;
    QRect expected;
};

void PrintTo(const RectCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScaledRectTest : public ::testing::TestWithParam<RectCase>
{
};

// Fit keeps the whole picture inside the screen and fill covers it. For 3000x1000 on 1024x768, fit
// gives height 1024*1000/3000 = 341.3, rounded to 341, with top (768-341)/2 = 213.5 placed at 213.
// Fill gives width 768*3 = 2304 and left (1024-2304)/2 = -640. An odd margin or overhang puts its
// extra pixel on the right, a size rounding to 0 stays 1, and an empty picture or screen gives an
// empty rectangle.
TEST_P(ScaledRectTest, KeepsTheAspectCentredOnTheScreen)
{
    const RectCase &c = GetParam();
    EXPECT_EQ(platform::scaledRect(c.picture, c.screen, c.mode), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rects, ScaledRectTest, ::testing::Values(
    RectCase{"FitWideBandsAboveAndBelow", {3000, 1000}, {1024, 768}, ScaleMode::Fit, {0, 213, 1024, 341}},
    RectCase{"FillWideCutAtTheSides", {3000, 1000}, {1024, 768}, ScaleMode::Fill, {-640, 0, 2304, 768}},
    RectCase{"FitTallBandsAtTheSides", {1000, 3000}, {1024, 768}, ScaleMode::Fit, {384, 0, 256, 768}},
    RectCase{"FillTallCutAboveAndBelow", {1000, 3000}, {1024, 768}, ScaleMode::Fill, {0, -1152, 1024, 3072}},
    RectCase{"SameAspectFitIsTheScreen", {4000, 3000}, {1024, 768}, ScaleMode::Fit, {0, 0, 1024, 768}},
    RectCase{"SameAspectFillIsTheScreen", {4000, 3000}, {1024, 768}, ScaleMode::Fill, {0, 0, 1024, 768}},
    RectCase{"SmallPictureEnlargedToFit", {100, 50}, {1024, 768}, ScaleMode::Fit, {0, 128, 1024, 512}},
    RectCase{"SmallPictureEnlargedToFill", {100, 50}, {1024, 768}, ScaleMode::Fill, {-256, 0, 1536, 768}},
    // 1000 * 1024 / 1366 = 749.6 and 1366 * 768 / 1000 = 1049.1: rounded to nearest.
    RectCase{"FitRoundedToNearest", {1366, 1000}, {1024, 768}, ScaleMode::Fit, {0, 9, 1024, 750}},
    RectCase{"FillRoundedToNearest", {1366, 1000}, {1024, 768}, ScaleMode::Fill, {-12, 0, 1049, 768}},
    RectCase{"OddMarginGoesRight", {1, 1}, {5, 2}, ScaleMode::Fit, {1, 0, 2, 2}},
    RectCase{"OddOverhangGoesRight", {1, 1}, {2, 5}, ScaleMode::Fill, {-1, 0, 5, 5}},
    RectCase{"ThinPictureKeepsOnePixel", {10000, 1}, {1024, 768}, ScaleMode::Fit, {0, 383, 1024, 1}},
    RectCase{"EmptyPicture", {0, 10}, {1024, 768}, ScaleMode::Fit, {}},
    RectCase{"EmptyScreen", {10, 10}, {0, 0}, ScaleMode::Fill, {}}
), testing_support::CaseName());
// clang-format on

TEST(WallpaperStyle, ReadsAndWritesTheRegistryText)
{
    // Registry text "6" means fit and "10" means fill, with surrounding blanks allowed; any other
    // text, "0" included, parses to nullopt.
    EXPECT_EQ(platform::parseWallpaperStyle(QStringLiteral("6")), ScaleMode::Fit);
    EXPECT_EQ(platform::parseWallpaperStyle(QStringLiteral(" 10 ")), ScaleMode::Fill);
    for (const char *other : {"", "0", "2", "22", "fit", "6x"})
        EXPECT_EQ(platform::parseWallpaperStyle(QString::fromLatin1(other)), std::nullopt) << other;
    // Writing and then parsing each mode, none included, returns it; no mode writes "0".
    for (const std::optional<ScaleMode> mode :
         {std::optional<ScaleMode>(), std::optional(ScaleMode::Fit),
          std::optional(ScaleMode::Fill)})
        EXPECT_EQ(platform::parseWallpaperStyle(platform::wallpaperStyleText(mode)), mode);
    EXPECT_EQ(platform::wallpaperStyleText(std::nullopt), QStringLiteral("0"));
}

class ScaledDrawTest : public testing_support::KaleidonTest
{
protected:
    std::unique_ptr<platform::BitmapRows> rowsOf(const QImage &picture)
    {
        const QString file = path(QStringLiteral("picture.bmp"));
        EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB888).save(file, "BMP"));
        return platform::BitmapRows::open(file);
    }

    static QImage screen(QSize size)
    {
        QImage out(size, QImage::Format_RGB32);
        out.fill(kBackground);
        return out;
    }

    // Each screen starts filled with this, so untouched pixels are recognisable.
    static constexpr QRgb kBackground = 0xff008080;
};

// A 1-pixel checkerboard reduced six times averages to grey everywhere; sampling
// (nearest or bilinear between two pixels) would give black, white or stripes.
TEST_F(ScaledDrawTest, AReductionAveragesTheAreaEachPixelCovers)
{
    QImage board(600, 300, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
    const auto rows = rowsOf(board);
    ASSERT_TRUE(rows);
    QImage out = screen({100, 50});
    // Six source pixels per output pixel each way: every 6x6 block holds 18 white and 18 black
    // pixels, averaging 127.5.
    ASSERT_TRUE(platform::drawScaled(*rows, {0, 0, 100, 50}, out));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const int grey = qGreen(out.pixel(x, y));
            ASSERT_NEAR(grey, 128, 1) << x << "," << y;
            // Red must equal green, so the average stays neutral grey.
            ASSERT_EQ(qRed(out.pixel(x, y)), grey);
        }
}

// A reduction by a fraction weighs each source pixel by the part of it covered.
TEST_F(ScaledDrawTest, AFractionalReductionWeighsPartlyCoveredPixels)
{
    QImage line(3, 1, QImage::Format_RGB32);
    line.setPixel(0, 0, 0xff000000);
    line.setPixel(1, 0, 0xffffffff);
    line.setPixel(2, 0, 0xff000000);
    const auto rows = rowsOf(line);
    ASSERT_TRUE(rows);
    QImage out = screen({2, 1});
    // Three source pixels onto two: output 0 covers [0, 1.5), black plus half the white, so
    // 0.5*255/1.5 = 85; output 1 is its mirror.
    ASSERT_TRUE(platform::drawScaled(*rows, {0, 0, 2, 1}, out));
    // Each screen pixel covers 1.5 source pixels: one black, half of the white one.
    EXPECT_EQ(qRed(out.pixel(0, 0)), 85);
    EXPECT_EQ(qRed(out.pixel(1, 0)), 85);
}

// An enlargement blends neighbours smoothly; the ends keep the source's colours.
TEST_F(ScaledDrawTest, AnEnlargementInterpolates)
{
    QImage pair(2, 1, QImage::Format_RGB32);
    pair.setPixel(0, 0, 0xff000000);
    pair.setPixel(1, 0, 0xffffffff);
    const auto rows = rowsOf(pair);
    ASSERT_TRUE(rows);
    QImage out = screen({8, 4});
    ASSERT_TRUE(platform::drawScaled(*rows, {0, 0, 8, 4}, out));
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(out.pixel(0, y), 0xff000000u);
        EXPECT_EQ(out.pixel(7, y), 0xffffffffu);
        // Values never fall moving right: 2 pixels stretched to 8 give a ramp without overshoot.
        for (int x = 1; x < 8; ++x)
            EXPECT_GE(qRed(out.pixel(x, y)), qRed(out.pixel(x - 1, y)));
    }
    // The two middle pixels lie strictly between black and white, so the result is not a
    // nearest-neighbour copy.
    EXPECT_GT(qRed(out.pixel(3, 0)), 0);
    EXPECT_LT(qRed(out.pixel(4, 0)), 255);
}

// Three bands; the screen shows only the middle one when the target overhangs it, and
// the background stays outside a target inside it.
TEST_F(ScaledDrawTest, DrawsOnlyTheTargetsPartOnTheScreen)
{
    QImage bands(300, 100, QImage::Format_RGB32);
    QPainter painter(&bands);
    painter.fillRect(0, 0, 100, 100, QColor(255, 0, 0));
    painter.fillRect(100, 0, 100, 100, QColor(0, 255, 0));
    painter.fillRect(200, 0, 100, 100, QColor(0, 0, 255));
    painter.end();
    const auto rows = rowsOf(bands);
    ASSERT_TRUE(rows);

    QImage filled = screen({100, 100});
    // A 300-wide target at -100 maps the source 1:1, so screen columns 0..99 show source columns
    // 100..199, the green band.
    ASSERT_TRUE(platform::drawScaled(*rows, {-100, 0, 300, 100}, filled));
    for (int y = 0; y < 100; y += 9)
        for (int x = 0; x < 100; x += 9)
            ASSERT_EQ(filled.pixel(x, y), 0xff00ff00u) << x << "," << y;

    QImage fitted = screen({100, 100});
    // Rows 33 to 66 take the picture squeezed from 100 rows to 34; rows 32 and 67 keep the
    // background. Column 10 maps to source column 30 (red) and column 90 to 270 (blue).
    ASSERT_TRUE(platform::drawScaled(*rows, {0, 33, 100, 34}, fitted));
    EXPECT_EQ(fitted.pixel(50, 32), kBackground);
    EXPECT_EQ(fitted.pixel(50, 67), kBackground);
    EXPECT_EQ(fitted.pixel(10, 33), 0xffff0000u);
    EXPECT_EQ(fitted.pixel(50, 50), 0xff00ff00u);
    EXPECT_EQ(fitted.pixel(90, 66), 0xff0000ffu);
}

// The desktop of a fit or fill layout: the picture scaled, tile and origins unused.
TEST_F(ScaledDrawTest, ComposedDesktopScalesForFitAndFill)
{
    QImage halves(3000, 1000, QImage::Format_RGB32);
    QPainter painter(&halves);
    painter.fillRect(0, 0, 1500, 1000, QColor(255, 0, 0));
    painter.fillRect(1500, 0, 1500, 1000, QColor(0, 0, 255));
    painter.end();
    const auto rows = rowsOf(halves);
    ASSERT_TRUE(rows);
    platform::DesktopLayout layout;
    layout.background = kBackground;
    // Tile and origins are set to show they are ignored once a scale mode is set.
    layout.tile = true;
    layout.originX = 7;
    layout.originY = 9;

    QImage out;
    layout.scale = ScaleMode::Fit;
    // Fit places 3000x1000 at {0,213,1024,341}, so rows 213 to 553 hold the picture and rows 212
    // and 554 the background.
    ASSERT_TRUE(platform::composeDesktop(layout, rows.get(), {1024, 768}, out));
    EXPECT_EQ(out.pixel(512, 212), kBackground);
    EXPECT_EQ(out.pixel(0, 213), 0xffff0000u);
    EXPECT_EQ(out.pixel(1023, 553), 0xff0000ffu);
    EXPECT_EQ(out.pixel(512, 554), kBackground);

    layout.scale = ScaleMode::Fill;
    // Fill gives {-640,0,2304,768}: the halves meet at source column 1500, scaled to 1152, and
    // 1152 - 640 is screen column 512.
    ASSERT_TRUE(platform::composeDesktop(layout, rows.get(), {1024, 768}, out));
    for (int y : {0, 767}) {
        EXPECT_EQ(out.pixel(0, y), 0xffff0000u);
        EXPECT_EQ(out.pixel(511, y), 0xffff0000u);
        EXPECT_EQ(out.pixel(512, y), 0xff0000ffu);
        EXPECT_EQ(out.pixel(1023, y), 0xff0000ffu);
    }
}

// The viewer saves a fit or fill already at the size it is shown: the composer places
// it pixel for pixel where the scaled picture goes, for fill beyond the screen's edges.
TEST_F(ScaledDrawTest, APictureAtItsShownSizeIsPlacedPixelForPixel)
{
    struct Case
    {
        QSize picture;
        ScaleMode mode;
        QPoint at;
    };
    // Each picture has exactly the size scaledRect gives for its mode on 1024x768, so composing
    // must copy it unresampled at that offset.
    for (const Case &c : {Case{{1024, 341}, ScaleMode::Fit, {0, 213}},
                          Case{{2304, 768}, ScaleMode::Fill, {-640, 0}}}) {
        QImage pattern(c.picture, QImage::Format_RGB32);
        // The pattern changes from pixel to pixel, so a one-pixel shift or any blending alters the
        // compared values.
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 3) % 256));
        const auto rows = rowsOf(pattern);
        ASSERT_TRUE(rows);
        platform::DesktopLayout layout;
        layout.background = kBackground;
        layout.scale = c.mode;
        QImage out;
        ASSERT_TRUE(platform::composeDesktop(layout, rows.get(), {1024, 768}, out));
        // Sampled every 7th row and 5th column; points outside the picture must show the
        // background.
        for (int y = 0; y < out.height(); y += 7)
            for (int x = 0; x < out.width(); x += 5) {
                const QPoint source = QPoint(x, y) - c.at;
                const QRgb expected
                        = pattern.rect().contains(source) ? pattern.pixel(source) : kBackground;
                ASSERT_EQ(out.pixel(x, y), expected) << x << "," << y;
            }
    }
}

} // namespace
