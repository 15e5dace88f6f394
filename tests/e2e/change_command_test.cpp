// "この絵を壁紙に(&W)" on a real X server: each press makes the next picture of the
// selection the root window's wallpaper.
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <optional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

using testing_support::Form1Test;

constexpr QRgb kBackground = testing_support::kDesktopBackground;

QRgb entryColour(int i)
{
    return QColor::fromHsv((i * 67) % 360, 230, 120 + (i * 31) % 130).rgb();
}

class ChangeCommandTest : public testing_support::X11DesktopTest<Form1Test>
{
protected:
    // One pixel of the root window's wallpaper pixmap as 0xffRRGGBB; 0 when there is none.
    QRgb wallpaperPixel(int x, int y)
    {
        const std::optional<Pixmap> pixmap = rootPixmap("_XROOTPMAP_ID");
        if (!pixmap)
            return 0;
        return testing_support::readPixel(display.get(), *pixmap, x, y).value_or(0);
    }
};

TEST_F(ChangeCommandTest, EachPressMakesTheNextPictureTheRootWallpaper)
{
    QStringList lines;
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("p%1.png").arg(i);
        lines << QStringLiteral("CN ") + writeColourPicture(name, 90, 70, QColor(entryColour(i)));
    }
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"), lines);
    startKaleidon();
    ASSERT_EQ(controls().listModel->rowCount(), 5);
    selectListRows({1, 3});

    const QPoint centre(screen.width() / 2, screen.height() / 2);
    for (const int expected : {1, 3, 4}) {
        SCOPED_TRACE(expected);
        controls().Command4->click();
        EXPECT_EQ(wallpaperPixel(centre.x(), centre.y()), entryColour(expected));
        // Centred once: the rest of the screen shows the desktop colour.
        EXPECT_EQ(wallpaperPixel(2, 2), kBackground);
        EXPECT_EQ(form().windowTitle(),
                  QStringLiteral("p%1.png - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt").arg(expected));
    }
    // Past the end nothing changes.
    controls().Command4->click();
    EXPECT_EQ(wallpaperPixel(centre.x(), centre.y()), entryColour(4));
    EXPECT_EQ(state().SelFirst, -1);
}

} // namespace
