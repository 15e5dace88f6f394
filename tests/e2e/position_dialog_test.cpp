// Numbers placed through the position dialog land on a real X root where they say: the
// dialog opened by "位置" in the real window, driven by its controls and by a real drag
// and click (xdotool), the wallpaper moved through the x11 desktop backend. Run on the X
// server of $DISPLAY, and on private servers of 1024x768 and 1920x1080 of its own.
#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"
#include "position/form3.h"
#include "position/position_command.h"
#include "position/position_preview.h"
#include "support/desktop_sessions.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <cstdlib>
#include <functional>

// Xlib last (through the fixture): its macros break the headers of Qt.
#include "support/x11_desktop_test.h"

namespace {

using namespace testing_support;
using position::Form3;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
const QSize kPicture(320, 240);
// Set by the test that runs this one on a private server: the size it must find.
const char kScreenVariable[] = "KALEIDON_POSITION_SCREEN";

// Where the numbers put the picture's top-left corner: mode 1 the near edge, mode 2 the
// far edge's distance from the screen's far edge, mode 0 the centre; the desktop's
// origin 0 is written as -1.
int originFor(int16_t mode, int16_t position, int screen, int picture)
{
    const int v = mode == 1 ? position
            : mode == 2     ? screen - picture - position
                            : position - picture / 2;
    return v == 0 ? -1 : v;
}

class PositionDialogX11Test : public X11DesktopTest<Form1Test>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(X11DesktopTest::SetUp());
        const QByteArray wanted = qgetenv(kScreenVariable);
        if (!wanted.isEmpty()) {
            ASSERT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()),
                      QString::fromLatin1(wanted));
        }

        writeCornerPicture(QStringLiteral("a.png"), kPicture.width(), kPicture.height());
        writeListFile(kListName, {QStringLiteral("CN ") + path(QStringLiteral("a.png"))});
        startKaleidon();
        ASSERT_EQ(controls().listModel->rowCount(), 1);
        // The window open, the picture the centred wallpaper.
        controls().mnuSizeNormal->trigger();
        setEntryMode(list::EntryMode::Center);
        QString command = changer::wallpaperCommand(path(QStringLiteral("a.png")),
                                                    QStringLiteral("N"), state().WindowsDir)
                + QStringLiteral("[ChangeWall]");
        ASSERT_TRUE(form().wallpaper().QPCommand(command));
        ASSERT_EQ(controls().Image1->size(), kPicture);
    }

    void openDialog(std::function<void(Form3 &)> action)
    {
        dialogs().setNextDialogAction([action](QDialog &d) { action(static_cast<Form3 &>(d)); });
        controls().Command11->click();
    }

    static QCheckBox *box(Form3 &d, int i)
    {
        return d.findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(i));
    }
    static QPushButton *button(Form3 &d, const QString &name)
    {
        return d.findChild<QPushButton *>(name);
    }

    static void xdotool(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(process.waitForFinished(10000)) << "xdotool did not finish";
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    static QStringList at(QPoint global)
    {
        return {QStringLiteral("mousemove"), QString::number(global.x()),
                QString::number(global.y())};
    }

    // The root pixmap holds the picture with its top-left corner at (x, y), the
    // desktop's colour around it.
    void expectRootShowsPictureAt(int x, int y)
    {
        const auto pixmap = rootPixmap("_XROOTPMAP_ID");
        ASSERT_TRUE(pixmap);
        const QImage shown = grab(*pixmap, screen.width(), screen.height());
        ASSERT_EQ(shown.size(), screen);
        const QImage picture = cornerPicture(kPicture.width(), kPicture.height());
        int wrong = 0;
        for (int py = 0; py < screen.height() && wrong < 5; py += 3) {
            for (int px = 0; px < screen.width() && wrong < 5; px += 3) {
                const QPoint in(px - x, py - y);
                const QRgb expected
                        = picture.rect().contains(in) ? picture.pixel(in) : kDesktopBackground;
                if (shown.pixel(px, py) != expected) {
                    ++wrong;
                    ADD_FAILURE() << "root pixel " << px << "," << py << " is " << std::hex
                                  << shown.pixel(px, py) << ", expected " << expected;
                }
            }
        }
    }

    // The stored numbers, the origins written and the root all agree.
    void expectPictureWhereTheNumbersSay()
    {
        const int x = originFor(state().PosModeX, state().PosX, screen.width(), kPicture.width());
        const int y = originFor(state().PosModeY, state().PosY, screen.height(), kPicture.height());
        EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("WallpaperOriginX")),
                  QString::number(x));
        EXPECT_EQ(registryValue(kDesktopKey, QStringLiteral("WallpaperOriginY")),
                  QString::number(y));
        expectRootShowsPictureAt(x, y);
    }
};

struct PlaceCase
{
    const char *what;
    std::function<void(Form3 &, QSize screen)> place;
    int16_t modeX;
    int16_t modeY;
};

TEST_F(PositionDialogX11Test, PlacedNumbersLandOnTheRootWhereTheySay)
{
    const PlaceCase cases[] = {
            {"右下", [](Form3 &d, QSize) { button(d, QStringLiteral("Command1(3)"))->click(); }, 2,
             2},
            {"左上", [](Form3 &d, QSize) { button(d, QStringLiteral("Command1(0)"))->click(); }, 1,
             1},
            {"中央", [](Form3 &d, QSize) { button(d, QStringLiteral("Command1(4)"))->click(); }, 0,
             0},
            {"left edge 100 and bottom edge 50 up by the bars",
             [](Form3 &d, QSize s) {
                 button(d, QStringLiteral("Command1(1)"))->click();
                 d.hScroll().setValue(100);
                 d.vScroll().setValue(s.height() - kPicture.height() - 50);
             },
             1, 2},
            {"right edge 33 in, centre 200 by the bars",
             [](Form3 &d, QSize s) {
                 box(d, 2)->click();
                 box(d, 1)->click();
                 box(d, 1)->click();
                 d.hScroll().setValue(s.width() - kPicture.width() - 33);
                 d.vScroll().setValue(200 - kPicture.height() / 2);
             },
             2, 0},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.what);
        openDialog([&](Form3 &d) {
            c.place(d, screen);
            button(d, QStringLiteral("Command2"))->click();
        });
        EXPECT_EQ(state().PosModeX, c.modeX);
        EXPECT_EQ(state().PosModeY, c.modeY);
        expectPictureWhereTheNumbersSay();
    }
    EXPECT_EQ(state().PosX, 33);
    EXPECT_EQ(state().PosY, 200);
}

TEST_F(PositionDialogX11Test, ARealDragAndClickPlaceThePicture)
{
    openDialog([&](Form3 &d) {
        button(d, QStringLiteral("Command1(0)"))->click();
        ASSERT_TRUE(waitFor([&] { return d.windowHandle() && d.windowHandle()->isExposed(); }));
        // From the footprint's middle to the preview's middle, with the left button held.
        QWidget *handle = d.preview().handle();
        const QPoint from = handle->mapToGlobal(handle->rect().center());
        const QPoint to = d.preview().mapToGlobal(d.preview().rect().center());
        xdotool(at(from) + QStringList{"mousedown", "1"} + at((from + to) / 2) + at(to)
                + QStringList{"mouseup", "1"});
        ASSERT_TRUE(waitFor([&] { return d.hScroll().value() != 0; })) << "the drag did not land";
        QPushButton *ok = button(d, QStringLiteral("Command2"));
        xdotool(at(ok->mapToGlobal(ok->rect().center())) + QStringList{"click", "1"});
        ASSERT_TRUE(waitFor([&] { return !d.isVisible(); })) << "OK was not pressed";
    });
    // The picture's middle near the screen's, within a preview pixel.
    const double pixel = 1 / form().position().form3()->preview().scale();
    EXPECT_EQ(state().PosModeX, 1);
    EXPECT_EQ(state().PosModeY, 1);
    EXPECT_NEAR(state().PosX, (screen.width() - kPicture.width()) / 2, 2 * pixel);
    EXPECT_NEAR(state().PosY, (screen.height() - kPicture.height()) / 2, 2 * pixel);
    expectPictureWhereTheNumbersSay();
}

class PositionDialogScreensTest : public KaleidonTest
{
};

TEST_F(PositionDialogScreensTest, TheNumbersLandRightOn1024x768And1920x1080)
{
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        PrivateXServer server;
        ASSERT_TRUE(server.start(size.width(), size.height())) << "Xvfb did not start";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kScreenVariable), name);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PositionDialogX11Test.*")});
        ASSERT_TRUE(waitFor([&] { return run.state() == QProcess::NotRunning; }, 240000));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
    }
}

} // namespace
