#include "changer/write_placement.h"
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"

#include <QtEndian>
#include <climits>
#include <cstdlib>

namespace {

using changer::computePlacement;
using changer::PlacementInput;
using changer::PlacementOrigin;
using testing_support::kDesktopKey;

struct PlacementCase
{
    int screenWidthPixels;
    int screenHeightPixels;
    double twipsPerPixel;
    int pictureWidthTwips;
    int pictureHeightTwips;
    bool assigned;
    int16_t modeX;
    int16_t posX;
    int16_t modeY;
    int16_t posY;
    PlacementOrigin expected;
    const char *what;
};

// One case a row: the screen (width and height in pixels, twips per pixel), the picture
// (width and height in twips), whether the position is assigned, the assigned mode and
// offset across and down, the origin expected, and what the case shows.
// clang-format off
const PlacementCase kCases[] = {
    // screen        picture       assigned across down    origin          what
    {1024,  768, 15,  9600,  7200, false, 0,   0,  0,   0, {  192,   144}, "centred"},
    {1024,  768, 15,  9600,  7200, false, 1,   0,  1,   0, {  192,   144}, "tiled or centred ignores the assigned values"},
    {1024,  768, 15,  9600,  7200, true,  2,  10,  1,   5, {  374,     5}, "right edge 10 px from the right, top edge 5"},
    {1024,  768, 15,  9600,  7200, true,  0, 512,  0, 384, {  192,   144}, "centre at 512, centre at 384"},
    {1024,  768, 15,  9600,  7200, true,  1,   0,  1,   0, {   -1,    -1}, "left and top edge at 0 become -1"},
    {1024,  768, 15,  9600,  7200, true,  1,  30,  2,  20, {   30,   268}, "bottom edge 20 px from the bottom"},
    {1024,  768, 15,  9600,  7200, true,  2, 384,  2, 288, {   -1,    -1}, "right and bottom edge landing on 0 become -1"},
    {1024,  768, 15,  9600,  7200, true,  0, 320,  0, 240, {   -1,    -1}, "centre anchors landing on 0 become -1"},
    {1024,  768, 15,  9600,  7200, true,  1, -50,  2, -30, {  -50,   318}, "negative assigned offsets"},
    {1024,  768, 15,  9600,  7200, true,  3, 100, -1, 100, {   -1,    -1}, "unknown anchor gives 0, then -1"},
    {1024,  768, 15,  9615,  7215, false, 0,   0,  0,   0, {  192,   144}, "centring tie 191.5 rounds to 192"},
    {1024,  768, 15,  9585,  7185, false, 0,   0,  0,   0, {  192,   144}, "centring tie 192.5 rounds to 192"},
    {1024,  768, 15, 15375, 11535, false, 0,   0,  0,   0, {    0,     0}, "centring tie -0.5 is 0, not -1"},
    {1024,  768, 15, 15405, 11565, false, 0,   0,  0,   0, {   -2,    -2}, "centring tie -1.5 rounds to -2"},
    {1024,  768, 15, 90000, 60000, false, 0,   0,  0,   0, {-2488, -1616}, "picture larger than the screen: negative origins"},
    {1024,  768, 15, 90000, 60000, true,  0, 512,  0, 384, {-2488, -1616}, "assigned centre of a larger picture"},
    {2560, 1440, 15, 45000, 30000, false, 0,   0,  0,   0, { -220,  -280}, "2560 x 1440 screen, 3000 x 2000 picture (past 16-bit twips)"},
    {2560, 1440, 15, 32775, 32775, true,  2,   0,  2,   0, {  375,  -745}, "2560 x 1440 screen, 2185 x 2185 picture from the right and bottom"},
    {6000, 4000, 15, 45000, 30000, false, 0,   0,  0,   0, { 1500,  1000}, "6000 x 4000 screen, 3000 x 2000 picture centred"},
    {1280, 1024, 12,  7680,  5760, false, 0,   0,  0,   0, {  320,   272}, "120 dpi: 12 twips per pixel"},
    {1280, 1024, 12,  7680,  5760, true,  2,  40,  0, 512, {  600,   272}, "120 dpi right edge"},
};
// clang-format on

class WritePlacementTest : public testing_support::KaleidonTest
{
};

TEST_F(WritePlacementTest, ComputesTheOriginOfEveryCase)
{
    for (const PlacementCase &c : kCases) {
        SCOPED_TRACE(c.what);
        PlacementInput in;
        in.screenWidthTwips = static_cast<int32_t>(c.screenWidthPixels * c.twipsPerPixel);
        in.screenHeightTwips = static_cast<int32_t>(c.screenHeightPixels * c.twipsPerPixel);
        in.twipsPerPixelX = c.twipsPerPixel;
        in.twipsPerPixelY = c.twipsPerPixel;
        in.pictureWidthTwips = c.pictureWidthTwips;
        in.pictureHeightTwips = c.pictureHeightTwips;
        in.assignedPosition = c.assigned;
        in.posModeX = c.modeX;
        in.posX = c.posX;
        in.posModeY = c.modeY;
        in.posY = c.posY;
        const PlacementOrigin got = computePlacement(in);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
    }
}

TEST_F(WritePlacementTest, NoScreenMetricsGivesNoUndefinedValue)
{
    PlacementInput in;
    in.screenWidthTwips = 15360;
    in.twipsPerPixelX = 0;
    in.twipsPerPixelY = 0;
    const PlacementOrigin got = computePlacement(in);
    EXPECT_EQ(got.x, INT_MAX);
    EXPECT_EQ(got.y, 0);
}

TEST_F(WritePlacementTest, WritesBothOriginsAsDecimalText)
{
    platform::RegistryStore store;
    ASSERT_TRUE(changer::writePlacementToRegistry(store, kDesktopKey, {374, -1}));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("WallpaperOriginX")), QStringLiteral("374"));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("WallpaperOriginY")), QStringLiteral("-1"));
    ASSERT_TRUE(changer::writePlacementToRegistry(store, kDesktopKey, {-2488, 0}));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("WallpaperOriginX")),
              QStringLiteral("-2488"));
    EXPECT_EQ(store.value(kDesktopKey, QStringLiteral("WallpaperOriginY")), QStringLiteral("0"));
}

// A 24-bit BMP: its headers and, unless left out, zeroed rows after them.
QByteArray bmpHeaders(int headerSize, int width, int height, bool withRows = true)
{
    QByteArray b(14 + headerSize, '\0');
    auto *p = reinterpret_cast<uchar *>(b.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(b.size()), p + 2);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(b.size()), p + 10);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(headerSize), p + 14);
    if (headerSize == 12) {
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(width), p + 18);
        qToLittleEndian<uint16_t>(static_cast<uint16_t>(height), p + 20);
        qToLittleEndian<uint16_t>(1, p + 22);
        qToLittleEndian<uint16_t>(24, p + 24);
    } else {
        qToLittleEndian<int32_t>(width, p + 18);
        qToLittleEndian<int32_t>(height, p + 22);
        qToLittleEndian<uint16_t>(1, p + 26);
        qToLittleEndian<uint16_t>(24, p + 28);
    }
    if (withRows && width > 0 && height != INT32_MIN)
        b.append(QByteArray((width * 3 + 3) / 4 * 4 * std::abs(height), '\0'));
    return b;
}

TEST_F(WritePlacementTest, MeasuresBitmapsFromTheirHeaders)
{
    struct SizeCase
    {
        const char *what;
        QByteArray bytes;
        std::optional<QSize> expected;
    };
    const SizeCase cases[] = {
            {"info header, bottom-up", bmpHeaders(40, 640, 480), QSize(640, 480)},
            {"info header, top-down", bmpHeaders(40, 640, -480), QSize(640, 480)},
            {"core header", bmpHeaders(12, 1024, 768), QSize(1024, 768)},
            {"V5 header, wide", bmpHeaders(124, 6000, -4), QSize(6000, 4)},
            {"rows missing from the file", bmpHeaders(124, 60000, -40000, false), std::nullopt},
            {"last row cut short", bmpHeaders(40, 640, 480).chopped(1), std::nullopt},
            {"zero width", bmpHeaders(40, 0, 480), std::nullopt},
            {"most negative height", bmpHeaders(40, 10, INT32_MIN), std::nullopt},
            {"unknown header size", bmpHeaders(20, 10, 10), std::nullopt},
            {"cut inside the header", bmpHeaders(40, 640, 480).left(30), std::nullopt},
            // Found by fuzzing: the size of its rows overflowed 64 bits.
            {"rows larger than 64 bits count",
             QByteArray::fromBase64(
                     "Qk1OAAAAAAAAAD4AAAAoAAAAAAAAPgAAACgAAAAGAAAAAAAQAAAAAAAAAAAAAAAC"
                     "AAAAAgAAAAAAAAD///8A/AAAAPwAAAAAvAAAAPwAAAA="),
             std::nullopt},
            {"not a picture", QByteArray("hello, world"), std::nullopt},
            {"empty file", QByteArray(), std::nullopt},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changer::readBitmapSize(writeFile(QStringLiteral("p.bmp"), c.bytes)), c.expected);
    }
    EXPECT_EQ(changer::readBitmapSize(path(QStringLiteral("missing.bmp"))), std::nullopt);
}

TEST_F(WritePlacementTest, MeasuresBitmapsQtWritesAndOtherPictures)
{
    const QString bmp = writeColourPicture(QStringLiteral("wide.bmp"), 2185, 3, Qt::red);
    EXPECT_EQ(changer::readBitmapSize(bmp), QSize(2185, 3));
    const QString png = writeColourPicture(QStringLiteral("wide.png"), 2185, 3, Qt::red);
    EXPECT_EQ(changer::readBitmapSize(png), QSize(2185, 3));
}

} // namespace
