// The desktop on several monitors, and the picture files handed to desktops that cache
// by name.
#include "platform/desktop/bitmap.h"
#include "platform/desktop/files.h"
#include "platform/desktop/scene.h"
#include "platform/windows_directory.h"
#include "support/test_environment.h"

#include <QDir>
#include <QImage>
#include <QUrl>

namespace {

using platform::DesktopMonitor;

struct OriginCase
{
    const char *name;
    std::optional<int> origin;
    int primary, monitor, picture;
    std::optional<int> expected;
};

void PrintTo(const OriginCase &c, std::ostream *os)
{
    *os << c.name;
}

class MonitorOriginTest : public ::testing::TestWithParam<OriginCase>
{
};

TEST_P(MonitorOriginTest, CentringFollowsTheMonitorAnAssignedPlaceDoesNot)
{
    const OriginCase &c = GetParam();
    EXPECT_EQ(platform::monitorOrigin(c.origin, c.primary, c.monitor, c.picture), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
        Origins, MonitorOriginTest,
        ::testing::Values(OriginCase{"CentredOnASmallerMonitor", 192, 1024, 800, 640, 80},
                          OriginCase{"CentredOnALargerMonitor", 192, 1024, 1920, 640, 640},
                          OriginCase{"CentredLargerThanTheMonitor", -448, 1024, 800, 1920, -560},
                          OriginCase{"CentringTiesToEven", 192, 1025, 1025, 640, 192},
                          OriginCase{"AssignedPlaceStaysFromTheCorner", 10, 1024, 800, 640, 10},
                          OriginCase{"NoOriginStaysCentredOrZero", std::nullopt, 1024, 800, 640,
                                     std::nullopt}),
        [](const ::testing::TestParamInfo<OriginCase> &info) { return info.param.name; });

class DesktopSceneTest : public testing_support::KaleidonTest
{
protected:
    std::unique_ptr<platform::BitmapRows> picture(int w, int h, QRgb colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = path(QStringLiteral("picture.bmp"));
        EXPECT_TRUE(image.save(file, "BMP"));
        return platform::BitmapRows::open(file);
    }
};

TEST_F(DesktopSceneTest, EachMonitorShowsThePictureAsItsOwnScreen)
{
    constexpr QRgb kRed = 0xffff0000;
    constexpr QRgb kBlue = 0xff0000ff;
    auto rows = picture(100, 60, kRed);
    ASSERT_TRUE(rows);
    platform::DesktopLayout layout;
    layout.background = kBlue;
    // The centring offsets of the 800 x 600 primary screen.
    layout.originX = 350;
    layout.originY = 270;
    platform::DesktopScene scene(layout, rows.get(), QSize(800, 600));
    // A primary on the left and a smaller monitor to its right, lower down.
    const std::vector<DesktopMonitor> monitors{{QStringLiteral("A"), {0, 0, 800, 600}, true},
                                               {QStringLiteral("B"), {800, 100, 400, 300}, false}};
    QImage canvas;
    ASSERT_TRUE(scene.compose(QRect(0, 0, 1200, 600), monitors, canvas));
    ASSERT_EQ(canvas.size(), QSize(1200, 600));
    const auto pixel = [&canvas](int x, int y) {
        return canvas.pixel(x, y) | 0xff000000;
    };
    EXPECT_EQ(pixel(400, 300), kRed);
    EXPECT_EQ(pixel(349, 300), kBlue);
    EXPECT_EQ(pixel(350, 270), kRed);
    // B's own centre: (800 + 150, 100 + 120) is the picture's top-left.
    EXPECT_EQ(pixel(950, 220), kRed);
    EXPECT_EQ(pixel(1049, 279), kRed);
    EXPECT_EQ(pixel(949, 220), kBlue);
    EXPECT_EQ(pixel(1050, 280), kBlue);
    // Outside every monitor: the colour.
    EXPECT_EQ(pixel(1000, 50), kBlue);
    EXPECT_FALSE(scene.pictureFailed());

    QImage single;
    ASSERT_TRUE(scene.composeMonitor(monitors[1], single));
    EXPECT_EQ(single.size(), QSize(400, 300));
    EXPECT_EQ(single.pixel(150, 120) | 0xff000000, kRed);
    EXPECT_EQ(single.pixel(149, 120) | 0xff000000, kBlue);
}

TEST_F(DesktopSceneTest, PicturesGetNewNamesAndOldOnesGo)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    platform::DesktopFiles first;
    const QString a = first.write(image);
    const QString b = first.write(image);
    platform::DesktopFiles second;
    const QString c = second.write(image);
    for (const QString &file : {a, b, c}) {
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(platform::isDesktopPictureFile(file)) << qPrintable(file);
        EXPECT_TRUE(platform::isDesktopPictureFile(QUrl::fromLocalFile(file).toString()));
    }
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
    EXPECT_FALSE(platform::isDesktopPictureFile(path(QStringLiteral("wallpaper-1-0.png"))));
    EXPECT_FALSE(platform::isDesktopPictureFile(
            QDir(platform::windowsDirectory()).filePath(QStringLiteral("Qp_saved.bmp"))));

    const QString other
            = QDir(platform::windowsDirectory()).filePath(QStringLiteral("Qp_saved.bmp"));
    ASSERT_TRUE(image.save(other, "BMP"));
    // A kept setting names the first one, a URI names the third.
    platform::removeDesktopPictures({QStringLiteral("'file://") + a + QStringLiteral("'"),
                                     QUrl::fromLocalFile(c).toString()});
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_TRUE(QFile::exists(c));
    EXPECT_TRUE(QFile::exists(other));
    platform::removeDesktopPictures({});
    EXPECT_EQ(QDir(platform::windowsDirectory()).entryList(QDir::Files),
              QStringList{QStringLiteral("Qp_saved.bmp")});
}

} // namespace
