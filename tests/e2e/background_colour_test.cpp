// "背景色の設定" on a real X server: the colour chosen shows at once around the centred
// picture on the root window.
#include "changer/scheduler.h"
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"

#include <QAction>
#include <QColorDialog>
#include <optional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

using testing_support::Form1Test;

constexpr QRgb kPicture = 0xffd0b020;
constexpr QRgb kChosen = 0xff30a050;

class BackgroundColourTest : public testing_support::X11DesktopTest<Form1Test>
{
protected:
    QRgb wallpaperPixel(int x, int y)
    {
        const std::optional<Pixmap> pixmap = rootPixmap("_XROOTPMAP_ID");
        if (!pixmap)
            return 0;
        return testing_support::readPixel(display.get(), *pixmap, x, y).value_or(0);
    }
};

TEST_F(BackgroundColourTest, ChosenColourShowsAroundTheCentredPicture)
{
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"),
                  {QStringLiteral("CN ")
                   + writeColourPicture(QStringLiteral("p.png"), 64, 48, QColor(kPicture))});
    startKaleidon();
    ASSERT_EQ(controls().listModel->rowCount(), 1);
    form().scheduler().changeNow();
    const QPoint centre(screen.width() / 2, screen.height() / 2);
    ASSERT_EQ(wallpaperPixel(centre.x(), centre.y()), kPicture);
    EXPECT_EQ(wallpaperPixel(2, 2), testing_support::kDesktopBackground);

    dialogs().setNextDialogAction([](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(kChosen));
        d.accept();
    });
    controls().mnuBackgroundColor->trigger();
    EXPECT_EQ(wallpaperPixel(2, 2), kChosen);
    EXPECT_EQ(wallpaperPixel(screen.width() - 3, screen.height() - 3), kChosen);
    EXPECT_EQ(wallpaperPixel(centre.x(), centre.y()), kPicture);
}

} // namespace
