// QPCommand, WritePlacement and RemoveWallPaper in the whole main window, with the real
// qp and the file desktop backend (the composed desktop is desktop.png).
#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "list/list_entry.h"
#include "platform/dde_folder.h"
#include "platform/partial_bitmap.h"
#include "platform/screen_metrics.h"
#include "support/desktop_pixels.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QtEndian>

namespace {

using namespace testing_support;

const QRgb kBackground = qRgb(10, 20, 30);

using Mode = list::EntryMode;

// Where the picture should be on the desktop.
struct Placement
{
    bool tile = false;
    int x = 0;
    int y = 0;
};

class WallpaperApplicationTest : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        setRegistryValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30"));
        startKaleidon();
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        // The figures below are worked out for the offscreen screen.
        ASSERT_EQ(m.widthPixels, 800);
        ASSERT_EQ(m.heightPixels, 800);
        ASSERT_EQ(m.twipsPerPixelX, 15);
        ASSERT_EQ(m.twipsPerPixelY, 15);
    }

    changer::WallpaperApplication &wallpaper() { return form().wallpaper(); }

    // The wallpaper command of a list entry with the marker, as the change commands send it;
    // returns what QPCommand leaves of it and notes its result in viewerDone_.
    QString changeTo(const QString &picture, const QString &rotation = QStringLiteral("N"))
    {
        QString command = changer::wallpaperCommand(picture, rotation, state().WindowsDir)
                + QStringLiteral("[ChangeWall]");
        viewerDone_ = wallpaper().QPCommand(command);
        return command;
    }

    QString savedBitmap() { return wallpaper().savedBitmapPath(); }

    QString desktopValue(const char *name)
    {
        return registryValue(kDesktopKey, QLatin1String(name));
    }

    // Values no change would write, to see whether anything was written.
    void setSentinelValues()
    {
        setRegistryValue(kDesktopKey, QStringLiteral("Wallpaper"),
                         QStringLiteral("/old/paper.bmp"));
        setRegistryValue(kDesktopKey, QStringLiteral("TileWallpaper"), QStringLiteral("7"));
        setRegistryValue(kDesktopKey, QStringLiteral("WallpaperOriginX"), QStringLiteral("11"));
        setRegistryValue(kDesktopKey, QStringLiteral("WallpaperOriginY"), QStringLiteral("12"));
    }

    void expectSentinelValues()
    {
        EXPECT_EQ(desktopValue("Wallpaper"), QStringLiteral("/old/paper.bmp"));
        EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("7"));
        EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("11"));
        EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("12"));
    }

    // The desktop shows a cornerPicture of this size where the placement puts it.
    void expectDesktopShows(QSize picture, const Placement &p)
    {
        const QImage desktop(desktopPicturePath());
        ASSERT_EQ(desktop.size(), QSize(800, 800));
        expectDesktopPixels(desktop, cornerPicture(picture.width(), picture.height()), p.tile, p.x,
                            p.y, kBackground, 7);
    }

    void expectColourAlone()
    {
        const QImage desktop(desktopPicturePath());
        ASSERT_EQ(desktop.size(), QSize(800, 800));
        for (int y = 0; y < 800; y += 5)
            for (int x = 0; x < 800; x += 5)
                ASSERT_EQ(desktop.pixel(x, y) & 0xffffff, kBackground & 0xffffff) << x << "," << y;
    }

    QStringList viewerSockets() const
    {
        return QDir(platform::ddeFolder()).entryList({QStringLiteral("QP.*")}, QDir::System);
    }

    // Runs f with no qp on PATH and no viewer running.
    template<typename F>
    void withoutViewer(F f)
    {
        form().qpLink().quitAllViewers();
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", workDir().toLocal8Bit());
        f();
        qputenv("PATH", oldPath);
        EXPECT_TRUE(viewerSockets().isEmpty());
    }

    bool viewerDone_ = false;
};

struct ModeCase
{
    const char *what;
    Mode mode;
    int width;
    int height;
    int16_t modeX;
    int16_t posX;
    int16_t modeY;
    int16_t posY;
    const char *tile;
    int x;
    int y;
};

// Screen 800 x 800 pixels at 15 twips per pixel.
const ModeCase kModeCases[] = {
        {"tiled: the origins centre one tile", Mode::Tile, 100, 60, 1, 0, 1, 0, "1", 350, 370},
        {"centred", Mode::Center, 200, 100, 0, 0, 0, 0, "0", 300, 350},
        {"centred, larger than the screen", Mode::Center, 1000, 900, 0, 0, 0, 0, "0", -100, -50},
        {"assigned left and top edge at 0", Mode::Assigned, 200, 100, 1, 0, 1, 0, "0", -1, -1},
        {"assigned right and bottom edge", Mode::Assigned, 200, 100, 2, 10, 2, 20, "0", 590, 680},
        {"assigned centre, a Y of 0", Mode::Assigned, 200, 100, 0, 400, 0, 50, "0", 300, -1},
        {"assigned right edge giving 0", Mode::Assigned, 200, 100, 2, 600, 1, 7, "0", -1, 7},
};

TEST_F(WallpaperApplicationTest, EachModeWritesItsValuesAndLandsOnTheDesktop)
{
    for (const ModeCase &c : kModeCases) {
        SCOPED_TRACE(c.what);
        const QString picture = writeCornerPicture(
                QStringLiteral("%1x%2.png").arg(c.width).arg(c.height), c.width, c.height);
        setEntryMode(c.mode, c.modeX, c.posX, c.modeY, c.posY);
        const QString left = changeTo(picture);
        EXPECT_EQ(left,
                  changer::wallpaperCommand(picture, QStringLiteral("N"), state().WindowsDir));
        EXPECT_EQ(state().PictureWidth, c.width * 15);
        EXPECT_EQ(state().PictureHeight, c.height * 15);
        EXPECT_EQ(controls().Image1->size(), QSize(c.width, c.height));
        EXPECT_EQ(desktopValue("TileWallpaper"), QLatin1String(c.tile));
        EXPECT_EQ(desktopValue("WallpaperOriginX"), QString::number(c.x));
        EXPECT_EQ(desktopValue("WallpaperOriginY"), QString::number(c.y));
        EXPECT_EQ(desktopValue("Wallpaper"), savedBitmap());
        expectDesktopShows(QSize(c.width, c.height), {c.mode == Mode::Tile, c.x, c.y});
    }
}

TEST_F(WallpaperApplicationTest, ATurnedPictureIsMeasuredAfterTheTurn)
{
    const QString picture = writeCornerPicture(QStringLiteral("wide.png"), 160, 60);
    setEntryMode(Mode::Center);
    changeTo(picture, QStringLiteral("L"));
    EXPECT_EQ(state().PictureWidth, 60 * 15);
    EXPECT_EQ(state().PictureHeight, 160 * 15);
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("370"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("320"));
    // Turned left, the top-right corner comes to the top-left.
    const QImage desktop(desktopPicturePath());
    EXPECT_EQ(desktop.pixel(372, 322) & 0xffffff, kTopRight.rgb() & 0xffffff);
    EXPECT_EQ(desktop.pixel(428, 478) & 0xffffff, kBottomLeft.rgb() & 0xffffff);
}

// Fit and fill scale the turned picture to the screen; moving the wallpaper to a position
// shows it at its own size again.
TEST_F(WallpaperApplicationTest, FitAndFillScaleTheTurnedPicture)
{
    // 200 x 100 turned left: 100 x 200, green and yellow on top, red and blue below.
    const QString picture = writeCornerPicture(QStringLiteral("wide.png"), 200, 100);
    const auto expectAt = [](const QImage &desktop, QPoint p, QRgb colour) {
        EXPECT_EQ(desktop.pixel(p) & 0xffffff, colour & 0xffffff) << p.x() << "," << p.y();
    };

    // Fit: 400 x 800 from column 200, the colour at the sides.
    setEntryMode(Mode::Fit);
    changeTo(picture, QStringLiteral("L"));
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
    EXPECT_EQ(desktopValue("WallpaperStyle"), QStringLiteral("6"));
    QImage desktop(desktopPicturePath());
    ASSERT_EQ(desktop.size(), QSize(800, 800));
    expectAt(desktop, {199, 400}, kBackground);
    expectAt(desktop, {600, 400}, kBackground);
    expectAt(desktop, {200, 0}, kTopRight.rgb());
    expectAt(desktop, {599, 0}, kBottomRight.rgb());
    expectAt(desktop, {200, 799}, kTopLeft.rgb());
    expectAt(desktop, {599, 799}, kBottomLeft.rgb());

    // Fill: 800 x 1600 from row -400, the top and bottom quarters cut, no colour.
    setEntryMode(Mode::Fill);
    changeTo(picture, QStringLiteral("L"));
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
    EXPECT_EQ(desktopValue("WallpaperStyle"), QStringLiteral("10"));
    desktop = QImage(desktopPicturePath());
    expectAt(desktop, {0, 0}, kTopRight.rgb());
    expectAt(desktop, {799, 0}, kBottomRight.rgb());
    expectAt(desktop, {0, 799}, kTopLeft.rgb());
    expectAt(desktop, {799, 799}, kBottomLeft.rgb());

    // A position places the picture at its own size, here centred.
    EXPECT_TRUE(wallpaper().MoveCurrentWallpaper());
    EXPECT_EQ(desktopValue("WallpaperStyle"), QStringLiteral("0"));
    desktop = QImage(desktopPicturePath());
    expectAt(desktop, {350, 300}, kTopRight.rgb());
    expectAt(desktop, {449, 499}, kBottomLeft.rgb());
    for (const QPoint outside :
         {QPoint(349, 400), QPoint(450, 400), QPoint(400, 299), QPoint(400, 500)})
        expectAt(desktop, outside, kBackground);

    // An older mode after fill: nothing scaled.
    setEntryMode(Mode::Center);
    changeTo(picture);
    EXPECT_EQ(desktopValue("WallpaperStyle"), QStringLiteral("0"));
    expectDesktopShows(QSize(200, 100), {false, 300, 350});
}

TEST_F(WallpaperApplicationTest, ACommandWithoutTheMarkerOnlyExecutes)
{
    setSentinelValues();
    const QString picture = writeCornerPicture(QStringLiteral("view.png"), 50, 40);
    QString command = changer::viewFileCommand(picture);
    const QString sent = command;
    EXPECT_TRUE(wallpaper().QPCommand(command));
    EXPECT_EQ(command, sent);
    // It reached a viewer, which had to be started for it.
    EXPECT_EQ(viewerSockets().size(), 1);
    expectSentinelValues();
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_FALSE(QFile::exists(savedBitmap()));
    EXPECT_EQ(state().PictureWidth, 0);
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("画像を表示しました。"));
}

TEST_F(WallpaperApplicationTest, TheMarkerAloneAppliesTheSavedBitmapWithoutTheViewer)
{
    ASSERT_TRUE(cornerPicture(120, 80).save(savedBitmap(), "BMP"));
    setEntryMode(Mode::Assigned, 1, 30, 2, 40);
    QString command = QStringLiteral("[ChangeWall]");
    EXPECT_TRUE(wallpaper().QPCommand(command));
    EXPECT_EQ(command, QString());
    EXPECT_TRUE(viewerSockets().isEmpty());
    EXPECT_EQ(state().PictureWidth, 1800);
    EXPECT_EQ(state().PictureHeight, 1200);
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("30"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("680"));
    EXPECT_EQ(desktopValue("Wallpaper"), savedBitmap());
    expectDesktopShows(QSize(120, 80), {false, 30, 680});
}

TEST_F(WallpaperApplicationTest, ALargePictureIsDecodedWhereItShowsAndMadeAgainForANewPlace)
{
    const QString picture = path(QStringLiteral("large.jpg"));
    ASSERT_TRUE(writePicture(cornerPicture(1600, 1200), picture, "jpeg"));
    setEntryMode(Mode::Center);
    changeTo(picture);
    ASSERT_TRUE(viewerDone_);
    // Measured at its true size, placed as before; only the middle was decoded.
    EXPECT_EQ(state().PictureWidth, 1600 * 15);
    EXPECT_EQ(state().PictureHeight, 1200 * 15);
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("-400"));
    EXPECT_EQ(platform::readPartialSource(savedBitmap()),
              platform::PartialSource({picture, QStringLiteral("N"), QSize(1600, 1200)}));
    QImage desktop(desktopPicturePath());
    EXPECT_TRUE(near(desktop.pixelColor(10, 10), kTopLeft));
    EXPECT_TRUE(near(desktop.pixelColor(790, 790), kBottomRight));

    // The top-left corner at the screen's: columns the centred view left out now show.
    setEntryMode(Mode::Assigned, 1, 0, 1, 0);
    ASSERT_TRUE(wallpaper().MoveCurrentWallpaper());
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("-1"));
    desktop = QImage(desktopPicturePath());
    for (const QPoint at : {QPoint(2, 2), QPoint(790, 2), QPoint(2, 590), QPoint(790, 590)})
        EXPECT_TRUE(near(desktop.pixelColor(at), kTopLeft)) << at.x() << "," << at.y();

    // A later start that applies the bitmap again makes it for the view of that time.
    setEntryMode(Mode::Assigned, 2, 0, 2, 0);
    QString marker = QStringLiteral("[ChangeWall]");
    EXPECT_TRUE(wallpaper().QPCommand(marker));
    desktop = QImage(desktopPicturePath());
    EXPECT_TRUE(near(desktop.pixelColor(790, 790), kBottomRight));
    // Its right half shows, from row 400 down.
    EXPECT_TRUE(near(desktop.pixelColor(2, 2), kTopRight))
            << desktop.pixelColor(2, 2).name().toStdString();
    // The viewer it started for that is gone again.
    EXPECT_TRUE(viewerSockets().size() <= 1);
}

// A fit or fill the viewer scaled down is measured at its picture's own size (the box the
// position dialog shows), and a position makes it again at that size: a JPEG scaled
// while decoded, a PNG scaled once decoded.
TEST_F(WallpaperApplicationTest, AScaledDownFitOrFillIsMeasuredAndPlacedAtItsOwnSize)
{
    const struct
    {
        const char *format;
        Mode mode;
        QSize saved;
    } cases[] = {{"jpeg", Mode::Fit, {800, 500}}, {"png", Mode::Fill, {1280, 800}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString picture = path(QStringLiteral("large.") + QLatin1String(c.format));
        ASSERT_TRUE(writePicture(cornerPicture(1600, 1000), picture, c.format));
        setEntryMode(c.mode);
        changeTo(picture);
        ASSERT_TRUE(viewerDone_);
        EXPECT_EQ(QImage(savedBitmap()).size(), c.saved);
        EXPECT_EQ(controls().Image1->size(), QSize(1600, 1000));
        EXPECT_EQ(state().PictureWidth, 1600 * 15);
        EXPECT_EQ(state().PictureHeight, 1000 * 15);

        // Top-left corner at the screen's: the picture's own top-left quarter fills the
        // screen down to row 499, its bottom-left quarter below.
        setEntryMode(Mode::Assigned, 1, 0, 1, 0);
        ASSERT_TRUE(wallpaper().MoveCurrentWallpaper());
        EXPECT_EQ(QImage(savedBitmap()).size(), QSize(1600, 1000));
        const QImage desktop(desktopPicturePath());
        for (const QPoint at : {QPoint(2, 2), QPoint(790, 490)})
            EXPECT_TRUE(near(desktop.pixelColor(at), kTopLeft)) << at.x() << "," << at.y();
        for (const QPoint at : {QPoint(2, 510), QPoint(790, 790)})
            EXPECT_TRUE(near(desktop.pixelColor(at), kBottomLeft)) << at.x() << "," << at.y();
    }
}

TEST_F(WallpaperApplicationTest, AVisibleWindowStopsTheTimerAfterEveryCall)
{
    ASSERT_TRUE(cornerPicture(40, 40).save(savedBitmap(), "BMP"));
    const QString picture = writeCornerPicture(QStringLiteral("p.png"), 64, 48);
    setEntryMode(Mode::Center);
    struct Call
    {
        const char *what;
        QString command;
    };
    const Call calls[] = {
            {"viewing", changer::viewFileCommand(picture)},
            {"change",
             changer::wallpaperCommand(picture, QStringLiteral("N"), state().WindowsDir)
                     + QStringLiteral("[ChangeWall]")},
            {"marker alone", QStringLiteral("[ChangeWall]")},
    };
    for (const Call &call : calls) {
        SCOPED_TRACE(call.what);
        QString command = call.command;
        form().hide();
        controls().Timer1->start(60000);
        wallpaper().QPCommand(command);
        EXPECT_TRUE(controls().Timer1->isActive()) << "hidden: the timer runs on";

        command = call.command;
        form().show();
        controls().Timer1->start(60000);
        wallpaper().QPCommand(command);
        EXPECT_FALSE(controls().Timer1->isActive());
    }
    form().hide();
}

TEST_F(WallpaperApplicationTest, APictureWiderThan2184PixelsIsMeasuredAndPlaced)
{
    setEntryMode(Mode::Center);
    changeTo(writeCornerPicture(QStringLiteral("small.png"), 100, 60));
    ASSERT_EQ(state().PictureWidth, 1500);

    changeTo(writeCornerPicture(QStringLiteral("big.png"), 2185, 2200));
    EXPECT_EQ(state().PictureWidth, 32775);
    EXPECT_EQ(state().PictureHeight, 33000);
    // (12000 - 32775) / 2 / 15 = -692.5, to the even -692.
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("-692"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("-700"));
    expectDesktopShows(QSize(2185, 2200), {false, -692, -700});

    // Assigned position by the right edge uses the new width too.
    setEntryMode(Mode::Assigned, 2, 0, 1, 5);
    changeTo(writeCornerPicture(QStringLiteral("big2.png"), 3000, 100));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("-2200"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("5"));
}

TEST_F(WallpaperApplicationTest, AFailingViewerLeavesThePreviousBitmapAppliedWithTheNewPlacement)
{
    setEntryMode(Mode::Center);
    changeTo(writeCornerPicture(QStringLiteral("first.png"), 100, 60));
    ASSERT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("350"));
    EXPECT_TRUE(viewerDone_);
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("画像を表示しました。"));

    // The viewer answers NACK to a corrupt picture and saves nothing.
    const QString corrupt = writeFile(QStringLiteral("corrupt.jpg"), QByteArray(500, 'x'));
    setEntryMode(Mode::Assigned, 1, 10, 1, 20);
    controls().Label2->clear();
    changeTo(corrupt);
    EXPECT_FALSE(viewerDone_);
    EXPECT_NE(controls().Label2->text(), QStringLiteral("画像を表示しました。"));
    EXPECT_EQ(viewerSockets().size(), 1) << "the viewer keeps running";
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("10"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("20"));
    EXPECT_EQ(desktopValue("Wallpaper"), savedBitmap());
    expectDesktopShows(QSize(100, 60), {false, 10, 20});

    // No viewer answers and none can start: the same bitmap, tiled now.
    withoutViewer([&] {
        setEntryMode(Mode::Tile);
        changeTo(writeCornerPicture(QStringLiteral("second.png"), 300, 200));
    });
    EXPECT_FALSE(viewerDone_);
    EXPECT_EQ(state().PictureWidth, 1500);
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("1"));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("350"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("370"));
    expectDesktopShows(QSize(100, 60), {true, 350, 370});
}

// A BMP header that claims a picture far larger than the file.
QByteArray absurdBmpHeader()
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(2000000000, b.data() + 18);
    qToLittleEndian<qint32>(1, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

TEST_F(WallpaperApplicationTest, WithoutAUsableBitmapNothingIsApplied)
{
    struct BitmapCase
    {
        const char *what;
        std::optional<QByteArray> saved; // nullopt: no saved bitmap
        bool viaViewer; // a change through the viewer, else the marker alone
    };
    const BitmapCase cases[] = {
            {"no viewer and no bitmap", std::nullopt, true},
            {"marker alone without a bitmap", std::nullopt, false},
            {"marker alone with garbage", QByteArray("BM this is no bitmap"), false},
            {"marker alone with a header too large to measure", absurdBmpHeader(), false},
    };
    setEntryMode(Mode::Center);
    for (const BitmapCase &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(savedBitmap());
        if (c.saved) {
            QFile file(savedBitmap());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.saved);
        }
        setSentinelValues();
        if (c.viaViewer) {
            withoutViewer([&] { changeTo(writeCornerPicture(QStringLiteral("p.png"), 30, 30)); });
        } else {
            QString command = QStringLiteral("[ChangeWall]");
            wallpaper().QPCommand(command);
            EXPECT_TRUE(viewerSockets().isEmpty());
        }
        expectSentinelValues();
        EXPECT_FALSE(QFile::exists(desktopPicturePath()));
        EXPECT_EQ(state().PictureWidth, 0);
        // Only the viewer's failure is one: the marker alone sends nothing.
        if (c.viaViewer)
            EXPECT_FALSE(viewerDone_);
        else
            EXPECT_EQ(controls().Label2->text(), QStringLiteral("画像を表示しました。"));
    }

    // A viewer that fails with no earlier bitmap leaves nothing to apply either.
    QFile::remove(savedBitmap());
    setSentinelValues();
    changeTo(writeFile(QStringLiteral("corrupt.png"), QByteArray(300, 'y')));
    expectSentinelValues();
    EXPECT_FALSE(QFile::exists(savedBitmap()));
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
}

TEST_F(WallpaperApplicationTest, RemoveWallPaperShowsTheColourAndKeepsTheValues)
{
    setEntryMode(Mode::Assigned, 1, 40, 1, 50);
    changeTo(writeCornerPicture(QStringLiteral("p.png"), 100, 60));
    ASSERT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("40"));
    controls().Timer1->start(60000);

    controls().RemoveWallPaper->trigger();
    EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QStringLiteral("40"));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("50"));
    expectColourAlone();
    EXPECT_TRUE(controls().Timer1->isActive());
    EXPECT_TRUE(QFile::exists(savedBitmap()));

    // The next change brings the picture back where it was.
    QString command = QStringLiteral("[ChangeWall]");
    wallpaper().QPCommand(command);
    expectDesktopShows(QSize(100, 60), {false, 40, 50});
}

} // namespace
