// A MAG, a Pi, a PIC, a HEIC, an AVIF and a JPEG XL picture each become the wallpaper
// through the main window: QPCommand, the real qp, the file desktop backend.
#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "support/form1_fixture.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"

#include <QFile>
#include <functional>

namespace {

using namespace testing_support;

class QpFormatsWallpaperTest : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        setRegistryValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30"));
        startKaleidon();
        setEntryMode(list::EntryMode::Center);
    }
};

struct FormatCase
{
    const char *file;
    std::function<bool(const QString &path, QImage *expected)> write;
    bool exact;
};

bool writeHandMade(const HandMade &made, const QString &path, QImage *expected)
{
    *expected = made.expected;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(made.bytes) == made.bytes.size();
}

const FormatCase kCases[] = {
        {"picture.mag",
         [](const QString &p, QImage *e) { return writeHandMade(handMadeMag(), p, e); }, true},
        {"picture.pi",
         [](const QString &p, QImage *e) { return writeHandMade(handMadePi(), p, e); }, true},
        {"picture.pic",
         [](const QString &p, QImage *e) { return writeHandMade(handMadePic(), p, e); }, true},
        {"picture.heic",
         [](const QString &p, QImage *e) {
             *e = cornerPicture(120, 80);
             return writeHeif(*e, p, false);
         },
         false},
        {"picture.avif",
         [](const QString &p, QImage *e) {
             *e = cornerPicture(120, 80);
             return writeHeif(*e, p, true);
         },
         false},
        {"picture.jxl",
         [](const QString &p, QImage *e) {
             *e = cornerPicture(120, 80);
             return writeJxl(*e, p);
         },
         true},
};

TEST_F(QpFormatsWallpaperTest, EachFormatBecomesTheWallpaper)
{
    for (const FormatCase &c : kCases) {
        SCOPED_TRACE(c.file);
        const QString picture = path(QString::fromLatin1(c.file));
        QImage expected;
        ASSERT_TRUE(c.write(picture, &expected));
        QString command
                = changer::wallpaperCommand(picture, QStringLiteral("N"), state().WindowsDir)
                + QStringLiteral("[ChangeWall]");
        form().wallpaper().QPCommand(command);
        EXPECT_EQ(state().PictureWidth, expected.width() * 15);
        EXPECT_EQ(state().PictureHeight, expected.height() * 15);
        const QImage desktop = QImage(desktopPicturePath()).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(desktop.isNull());
        const int x0 = registryValue(kDesktopKey, QStringLiteral("WallpaperOriginX")).toInt();
        const int y0 = registryValue(kDesktopKey, QStringLiteral("WallpaperOriginY")).toInt();
        EXPECT_EQ(x0, (desktop.width() - expected.width()) / 2);
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QColor want = expected.pixelColor(x, y);
                const QColor got = desktop.pixelColor(x0 + x, y0 + y);
                const bool inside
                        = x % (expected.width() / 2) > 2 && y % (expected.height() / 2) > 2;
                if (c.exact ? want != got : inside && !near(want, got))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(desktop.pixel(x0 - 1, y0 - 1), qRgb(10, 20, 30));
    }
}

} // namespace
