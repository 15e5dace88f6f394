// The position dialog through the main window's button "位置", with the real registry
// store, the real qp and the file desktop backend: what it shows, what OK, Cancel, Escape
// and the close box hand back, the anchor boxes, dragging, and the settings file.
#include "changer/qp_link.h"
#include "changer/wallpaper_application.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/screen_metrics.h"
#include "position/form3.h"
#include "position/position_command.h"
#include "position/position_preview.h"
#include "support/form1_fixture.h"
#include "support/qp_pictures.h"
#include "support/registry_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace position {
inline void PrintTo(const PositionValues &v, std::ostream *out)
{
    *out << "{" << v.modeX << ", " << v.posX << ", " << v.modeY << ", " << v.posY << "}";
}
} // namespace position

namespace {

using namespace testing_support;
using position::Form3;
using position::PositionValues;
using Mode = list::EntryMode;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
const QRgb kBackground = qRgb(10, 20, 30);
// The offscreen screen.
const QSize kScreen(800, 800);
const QSize kPicture(640, 480);

class PositionDialogTest : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        setRegistryValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("10 20 30"));
    }

    // The default list with two centred pictures; the program started on it.
    void startWithList()
    {
        writeCornerPicture(QStringLiteral("a.png"), kPicture.width(), kPicture.height());
        writeCornerPicture(QStringLiteral("b.png"), 100, 50);
        writeListFile(kListName,
                      {QStringLiteral("CN ") + path(QStringLiteral("a.png")),
                       QStringLiteral("CN ") + path(QStringLiteral("b.png"))});
        startKaleidon();
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        ASSERT_EQ(QSize(m.widthPixels, m.heightPixels), kScreen);
        ASSERT_EQ(m.twipsPerPixelX, 15);
        ASSERT_EQ(controls().listModel->rowCount(), 2);
    }

    // The first entry made the wallpaper, centred, with the stored position given.
    void applyFirstEntry(PositionValues stored)
    {
        setEntryMode(Mode::Center, stored.modeX, stored.posX, stored.modeY, stored.posY);
        QString command = changer::wallpaperCommand(path(QStringLiteral("a.png")),
                                                    QStringLiteral("N"), state().WindowsDir)
                + QStringLiteral("[ChangeWall]");
        ASSERT_TRUE(form().wallpaper().QPCommand(command));
        ASSERT_EQ(controls().Image1->size(), kPicture);
    }

    PositionValues stored()
    {
        return {state().PosModeX, state().PosX, state().PosModeY, state().PosY};
    }

    Form3 &form3() { return *form().position().form3(); }

    template<typename T = QWidget>
    static T *child(Form3 &d, const QString &name)
    {
        T *w = d.findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    static QCheckBox *box(Form3 &d, int i)
    {
        return child<QCheckBox>(d, QStringLiteral("Check1(%1)").arg(i));
    }
    static void press(Form3 &d, const QString &name) { child<QPushButton>(d, name)->click(); }
    static void preset(Form3 &d, int i) { press(d, QStringLiteral("Command1(%1)").arg(i)); }
    static QScrollBar &hBar(Form3 &d) { return d.hScroll(); }
    static QScrollBar &vBar(Form3 &d) { return d.vScroll(); }

    // Presses "位置"; the action stands in for the user on the dialog and must end it.
    void openDialog(std::function<void(Form3 &)> action)
    {
        dialogs().setNextDialogAction([action](QDialog &d) { action(static_cast<Form3 &>(d)); });
        controls().Command11->click();
    }

    QString desktopValue(const char *name)
    {
        return registryValue(kDesktopKey, QLatin1String(name));
    }
    QString entryText(int row) { return controls().listModel->text(row); }

    // The desktop shows the picture with its top-left corner at (x, y).
    void expectDesktopShowsPictureAt(int x, int y)
    {
        const QImage desktop(desktopPicturePath());
        ASSERT_EQ(desktop.size(), kScreen);
        const int px = std::max(x, 0);
        const int py = std::max(y, 0);
        EXPECT_EQ(desktop.pixel(px + 2, py + 2), kTopLeft.rgb()) << x << "," << y;
        EXPECT_EQ(desktop.pixel(px + kPicture.width() - 3, py + kPicture.height() - 3),
                  kBottomRight.rgb());
        if (x > 0) {
            EXPECT_EQ(desktop.pixel(x - 1, py + 2), kBackground);
        }
        if (y > 0) {
            EXPECT_EQ(desktop.pixel(px + 2, y - 1), kBackground);
        }
    }

    // A mouse event for the footprint's handle: the pointer at a point of the preview.
    static void mouse(Form3 &d, QEvent::Type type, QPointF inPreview)
    {
        QWidget *handle = d.preview().handle();
        const QPointF global = d.preview().mapToGlobal(inPreview);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held
                = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, handle->mapFromGlobal(global), global, button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    }

    // A drag from a point inside the footprint to a point given in the preview's pixels.
    static void drag(Form3 &d, QPointF grabInFootprint, QPointF dropInPreview)
    {
        const QPointF start = d.preview().handle()->geometry().topLeft() + grabInFootprint;
        mouse(d, QEvent::MouseButtonPress, start);
        mouse(d, QEvent::MouseMove, (start + dropInPreview) / 2);
        mouse(d, QEvent::MouseButtonRelease, dropInPreview);
    }
};

TEST_F(PositionDialogTest, StartUpLoadsTheDialogHiddenAndEveryOpeningReusesIt)
{
    startWithList();
    Form3 *loaded = form().position().form3();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->isVisible());
    EXPECT_EQ(loaded->parentWidget(), &form());
    EXPECT_EQ(loaded->objectName(), QStringLiteral("Form3"));
    EXPECT_EQ(loaded->windowTitle(), QStringLiteral("Kaleidon - 表示位置の指定"));

    // Cancel, then the close box: the same dialog each time, hidden afterwards.
    openDialog([](Form3 &d) { press(d, QStringLiteral("Command3")); });
    openDialog([](Form3 &d) { d.close(); });
    EXPECT_EQ(form().position().form3(), loaded);
    EXPECT_FALSE(loaded->isVisible());
    EXPECT_EQ(dialogs().shown().size(), 0);
}

TEST_F(PositionDialogTest, EveryControlHasItsNameAndAnAccessibleName)
{
    startWithList();
    Form3 &d = form3();
    const QStringList names
            = {"Picture1",    "Shape2",      "Image1",      "Line1(0)",    "Line1(1)",
               "Shape1(0)",   "Shape1(1)",   "HScroll1",    "VScroll1",    "Check1(0)",
               "Check1(1)",   "Check1(2)",   "Check1(3)",   "Command1(0)", "Command1(1)",
               "Command1(2)", "Command1(3)", "Command1(4)", "Command2",    "Command3"};
    for (const QString &name : names)
        child(d, name);
    for (QWidget *w : d.findChildren<QWidget *>()) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_FALSE(w->objectName().isEmpty());
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    const char *captions[] = {"左をこの位置に固定", "上をこの位置に固定", "右をこの位置に固定",
                              "下をこの位置に固定"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(d, i)->accessibleName(), QString::fromUtf8(captions[i]));
    const char *presets[] = {"左上", "左下", "右上", "右下", "中央"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(child<QPushButton>(d, QStringLiteral("Command1(%1)").arg(i))->text(),
                  QString::fromUtf8(presets[i]));
    EXPECT_EQ(child<QPushButton>(d, QStringLiteral("Command2"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(child<QPushButton>(d, QStringLiteral("Command3"))->text(),
              QStringLiteral("キャンセル"));
}

TEST_F(PositionDialogTest, NothingOpensWithAnEmptyListOrWhileBusy)
{
    startKaleidon();
    ASSERT_EQ(controls().listModel->rowCount(), 0);
    // The scripted seam fails the test for a dialog shown without an answer.
    controls().Command11->click();
    EXPECT_TRUE(dialogs().unanswered().isEmpty());

    startWithList();
    state().Busy = true;
    controls().Command11->click();
    state().Busy = false;
    EXPECT_TRUE(dialogs().unanswered().isEmpty());
}

TEST_F(PositionDialogTest, OpensUpAndLeftOfItsButtonKeptOnTheScreen)
{
    startWithList();
    form().show();
    QApplication::processEvents();
    const QPoint button = controls().Command11->mapToGlobal(QPoint(0, 0));
    QRect shown;
    openDialog([&shown](Form3 &d) {
        shown = d.frameGeometry();
        press(d, QStringLiteral("Command3"));
    });
    // Its bottom at the button's top; its right edge at the button's left unless that
    // would take its left edge off the screen.
    ASSERT_GE(button.y(), shown.height());
    EXPECT_EQ(shown.bottom() + 1, button.y());
    EXPECT_EQ(shown.left(), std::max(0, button.x() - shown.width()));
}

TEST_F(PositionDialogTest, ShowsTheStoredPositionOnTheScreenInMiniature)
{
    startWithList();
    applyFirstEntry({2, 10, 1, 5});
    openDialog([](Form3 &d) {
        EXPECT_TRUE(d.isVisible());
        // The right edge 10 from the screen's right, the top edge at 5.
        EXPECT_EQ(hBar(d).minimum(), -640);
        EXPECT_EQ(hBar(d).maximum(), 800);
        EXPECT_EQ(vBar(d).minimum(), -480);
        EXPECT_EQ(vBar(d).maximum(), 800);
        EXPECT_EQ(hBar(d).value(), 800 - 640 - 10);
        EXPECT_EQ(vBar(d).value(), 5);
        EXPECT_EQ(hBar(d).pageStep(), 20);
        EXPECT_FALSE(box(d, 0)->isChecked());
        EXPECT_TRUE(box(d, 1)->isChecked());
        EXPECT_TRUE(box(d, 2)->isChecked());
        EXPECT_FALSE(box(d, 3)->isChecked());

        // A square screen: a square preview, filled with the desktop's colour.
        position::PositionPreview &preview = d.preview();
        EXPECT_EQ(preview.width(), preview.height());
        EXPECT_EQ(preview.palette().color(QPalette::Window).rgb(), kBackground);
        const double s = preview.scale();
        EXPECT_NEAR(s * 800, preview.width(), 0.5);
        QWidget *shape2 = child(d, QStringLiteral("Shape2"));
        EXPECT_EQ(shape2->palette().color(QPalette::Window).rgb(), qRgb(0, 255, 0));
        EXPECT_NEAR(shape2->x(), 150 * s, 1);
        EXPECT_NEAR(shape2->y(), 5 * s, 1);
        EXPECT_NEAR(shape2->width(), 640 * s, 1);
        EXPECT_NEAR(shape2->height(), 480 * s, 1);
        EXPECT_EQ(child(d, QStringLiteral("Image1"))->geometry(), shape2->geometry());
        // The horizontal mark on the right edge, the vertical one along the top.
        EXPECT_NEAR(child(d, QStringLiteral("Line1(0)"))->geometry().center().x(),
                    shape2->geometry().right(), 2);
        EXPECT_NEAR(child(d, QStringLiteral("Line1(1)"))->geometry().center().y(),
                    shape2->geometry().top(), 2);
        EXPECT_NEAR(child(d, QStringLiteral("Shape1(0)"))->geometry().center().y(),
                    shape2->geometry().center().y(), 2);
        press(d, QStringLiteral("Command3"));
    });
}

TEST_F(PositionDialogTest, AMissingBackgroundShowsBlackAndAPictureNeverMeasuredItsDesignSize)
{
    setRegistryValue(kColorsKey, QStringLiteral("Background"), QStringLiteral("not a colour"));
    startWithList();
    openDialog([](Form3 &d) {
        EXPECT_EQ(d.preview().palette().color(QPalette::Window).rgb(), qRgb(0, 0, 0));
        // The image box's design size, 9600 x 6000 twips.
        EXPECT_EQ(hBar(d).minimum(), -640);
        EXPECT_EQ(vBar(d).minimum(), -400);
        // Centred without a settings file: half the screen.
        EXPECT_EQ(hBar(d).value(), 400 - 320);
        EXPECT_EQ(vBar(d).value(), 400 - 200);
        press(d, QStringLiteral("Command3"));
    });
}

struct HandBackCase
{
    const char *what;
    std::function<void(Form3 &)> action;
    bool applied;
    PositionValues values; // stored afterwards
    int originX; // written afterwards
    int originY;
};

// The position stored before: the right edge 10 from the right, the top edge at 5; the
// first entry centred (origins 80 and 160).
TEST_F(PositionDialogTest, OkStoresAndAppliesCancelEscapeAndTheCloseBoxGiveTheOldValuesBack)
{
    const PositionValues before{2, 10, 1, 5};
    const HandBackCase cases[] = {
            {"右下 then OK",
             [](Form3 &d) {
                 preset(d, 3);
                 press(d, QStringLiteral("Command2"));
             },
             true,
             {2, 0, 2, 0},
             160,
             320},
            {"中央 then OK",
             [](Form3 &d) {
                 preset(d, 4);
                 press(d, QStringLiteral("Command2"));
             },
             true,
             {0, 400, 0, 400},
             80,
             160},
            {"left edge at 0, bottom edge 100 up, then OK",
             [](Form3 &d) {
                 box(d, 0)->click();
                 box(d, 3)->click();
                 hBar(d).setValue(0);
                 vBar(d).setValue(800 - 480 - 100);
                 press(d, QStringLiteral("Command2"));
             },
             true,
             {1, 0, 2, 100},
             -1,
             220},
            {"OK without moving anything applies the same numbers",
             [](Form3 &d) { press(d, QStringLiteral("Command2")); }, true, before, 150, 5},
            {"a bar moved, then Cancel",
             [](Form3 &d) {
                 hBar(d).setValue(3);
                 press(d, QStringLiteral("Command3"));
             },
             false, before, 80, 160},
            {"a preset, then the close box",
             [](Form3 &d) {
                 preset(d, 0);
                 d.close();
             },
             false, before, 80, 160},
            {"a preset, then Escape",
             [](Form3 &d) {
                 preset(d, 1);
                 QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                 QApplication::sendEvent(&d, &escape);
             },
             false, before, 80, 160},
    };
    for (const HandBackCase &c : cases) {
        SCOPED_TRACE(c.what);
        startWithList();
        applyFirstEntry(before);
        const QString otherEntry = entryText(1);
        openDialog(c.action);
        EXPECT_FALSE(form3().isVisible());
        EXPECT_EQ(stored(), c.values);
        EXPECT_EQ(controls().Option1[2]->isChecked(), c.applied);
        // Only the selected entry gets the mode word "指定".
        EXPECT_EQ(list::entryMode(entryText(0)), c.applied ? Mode::Assigned : Mode::Center);
        EXPECT_EQ(entryText(1), otherEntry);
        EXPECT_EQ(desktopValue("WallpaperOriginX"), QString::number(c.originX));
        EXPECT_EQ(desktopValue("WallpaperOriginY"), QString::number(c.originY));
        // The tile value is the change's, not the dialog's.
        EXPECT_EQ(desktopValue("TileWallpaper"), QStringLiteral("0"));
        expectDesktopShowsPictureAt(c.originX, c.originY);
    }
}

TEST_F(PositionDialogTest, TheBoxesOfAnAxisClearEachOtherAndTheMarksFollow)
{
    startWithList();
    applyFirstEntry({1, 100, 0, 400});
    openDialog([](Form3 &d) {
        QWidget *shape2 = child(d, QStringLiteral("Shape2"));
        QWidget *line0 = child(d, QStringLiteral("Line1(0)"));
        QWidget *line1 = child(d, QStringLiteral("Line1(1)"));
        ASSERT_TRUE(box(d, 0)->isChecked());
        EXPECT_NEAR(line0->geometry().center().x(), shape2->geometry().left(), 2);

        // Right while left is ticked: left is cleared, the mark moves to the right edge.
        box(d, 2)->click();
        EXPECT_TRUE(box(d, 2)->isChecked());
        EXPECT_FALSE(box(d, 0)->isChecked());
        EXPECT_NEAR(line0->geometry().center().x(), shape2->geometry().right(), 2);
        // Unticking a box leaves both clear: the centre anchor, a short line in the middle.
        box(d, 2)->click();
        EXPECT_FALSE(box(d, 0)->isChecked());
        EXPECT_FALSE(box(d, 2)->isChecked());
        EXPECT_NEAR(line0->geometry().center().x(), shape2->geometry().center().x(), 2);
        EXPECT_LT(line0->height(), shape2->height());

        // Top, then bottom: the top is cleared.
        box(d, 1)->click();
        EXPECT_NEAR(line1->geometry().center().y(), shape2->geometry().top(), 2);
        box(d, 3)->click();
        EXPECT_FALSE(box(d, 1)->isChecked());
        EXPECT_TRUE(box(d, 3)->isChecked());
        EXPECT_NEAR(line1->geometry().center().y(), shape2->geometry().bottom(), 2);

        // A bar moves the footprint and its marks.
        const int left = shape2->x();
        hBar(d).setValue(hBar(d).value() + 200);
        EXPECT_NEAR(shape2->x(), left + 200 * d.preview().scale(), 1);
        EXPECT_EQ(child(d, QStringLiteral("Image1"))->geometry(), shape2->geometry());
        press(d, QStringLiteral("Command2"));
    });
    // The centre at 300 + 320, the bottom edge 800 - (160 + 480) from the bottom.
    EXPECT_EQ(stored(), (PositionValues{0, 620, 2, 160}));
}

TEST_F(PositionDialogTest, DraggingTheFootprintMovesItWhereItIsDropped)
{
    startWithList();
    applyFirstEntry({1, 0, 1, 0});
    openDialog([](Form3 &d) {
        const double s = d.preview().scale();
        ASSERT_GT(s, 0);
        auto nearest = [](double v) {
            return static_cast<int>(std::nearbyint(v));
        };
        const QPointF grab(10, 10);

        // Dropped on the footprint itself: moved by the pointer's travel.
        QPointF handle = d.preview().handle()->geometry().topLeft();
        ASSERT_EQ(handle, QPointF(0, 0));
        drag(d, grab, QPointF(40, 30));
        int h = nearest((40 - 10) / s);
        int v = nearest((30 - 10) / s);
        EXPECT_EQ(hBar(d).value(), h);
        EXPECT_EQ(vBar(d).value(), v);

        // Dropped on the empty preview: the footprint's corner goes where the pointer was
        // less the grab.
        const QPointF drop(5, d.preview().height() - 9.0);
        ASSERT_FALSE(d.preview().handle()->geometry().contains(drop.toPoint()));
        drag(d, grab, drop);
        h = nearest((drop.x() - grab.x()) / s);
        v = nearest((drop.y() - grab.y()) / s);
        EXPECT_EQ(hBar(d).value(), h);
        EXPECT_EQ(vBar(d).value(), v);
        QWidget *shape2 = child(d, QStringLiteral("Shape2"));
        EXPECT_NEAR(shape2->x(), h * s, 1);
        EXPECT_NEAR(shape2->y(), v * s, 1);
        EXPECT_EQ(d.preview().handle()->geometry(), shape2->geometry());

        // A drag that ends outside the preview leaves the footprint where it was.
        drag(d, grab, QPointF(-30, d.preview().height() / 2.0));
        drag(d, grab, QPointF(d.preview().width() / 2.0, d.preview().height() + 40.0));
        drag(d, grab,
             d.preview().mapFrom(&d, child(d, QStringLiteral("Command2"))->geometry().center()));
        EXPECT_EQ(hBar(d).value(), h);
        EXPECT_EQ(vBar(d).value(), v);
        EXPECT_FALSE(child(d, QStringLiteral("dragOutline"))->isVisible());
        press(d, QStringLiteral("Command2"));
    });
    // The left and top boxes stay ticked: the edges are stored where the drop put them.
    EXPECT_EQ(state().PosModeX, 1);
    EXPECT_EQ(state().PosModeY, 1);
    EXPECT_LT(state().PosX, 0);
    EXPECT_GT(state().PosY, 600);
}

TEST_F(PositionDialogTest, APictureLargerThanTheScreenCanBePlacedAndShown)
{
    startWithList();
    applyFirstEntry({0, 400, 0, 400});
    controls().Image1->resize(2000, 1500);
    openDialog([](Form3 &d) {
        EXPECT_EQ(hBar(d).minimum(), -2000);
        EXPECT_EQ(vBar(d).minimum(), -1500);
        EXPECT_EQ(hBar(d).value(), 400 - 1000);
        EXPECT_EQ(vBar(d).value(), 400 - 750);
        preset(d, 3);
        EXPECT_EQ(hBar(d).value(), 800 - 2000);
        EXPECT_EQ(vBar(d).value(), 800 - 1500);
        press(d, QStringLiteral("Command2"));
    });
    EXPECT_EQ(stored(), (PositionValues{2, 0, 2, 0}));
}

TEST_F(PositionDialogTest, AStoredPositionBeyondTheBarsIsShownAtTheirEnd)
{
    // A settings file from a larger screen.
    writeSettings({QStringLiteral("WXMODE=1"), QStringLiteral("WYMODE=2"),
                   QStringLiteral("WLOCX=3000"), QStringLiteral("WLOCY=-2000")});
    startWithList();
    ASSERT_EQ(stored(), (PositionValues{1, 3000, 2, -2000}));
    openDialog([](Form3 &d) {
        EXPECT_EQ(hBar(d).value(), 800);
        EXPECT_EQ(vBar(d).value(), 800);
        press(d, QStringLiteral("Command3"));
    });
    EXPECT_EQ(stored(), (PositionValues{1, 3000, 2, -2000}));
    openDialog([](Form3 &d) { press(d, QStringLiteral("Command2")); });
    // OK stores the place the preview showed.
    EXPECT_EQ(stored(), (PositionValues{1, 800, 2, 800 - 800 - 400}));
}

TEST_F(PositionDialogTest, ThePositionSurvivesARestartThroughTheSettingsFile)
{
    startWithList();
    applyFirstEntry({0, 400, 0, 400});
    openDialog([](Form3 &d) {
        preset(d, 2);
        vBar(d).setValue(30);
        press(d, QStringLiteral("Command2"));
    });
    const PositionValues placed{2, 0, 1, 30};
    ASSERT_EQ(stored(), placed);
    ASSERT_TRUE(form().IniOutput(state().IniPath));
    const QByteArray ini = readFile(path(QStringLiteral("Kaleidon.ini")));
    EXPECT_TRUE(ini.contains("WXMODE=2\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("WYMODE=1\r\n"));
    EXPECT_TRUE(ini.contains("WLOCX=0\r\n"));
    EXPECT_TRUE(ini.contains("WLOCY=30\r\n"));

    startKaleidon();
    EXPECT_EQ(stored(), placed);
    EXPECT_EQ(state().PictureWidth, 0);
    openDialog([](Form3 &d) {
        EXPECT_TRUE(box(d, 2)->isChecked());
        EXPECT_TRUE(box(d, 1)->isChecked());
        EXPECT_EQ(vBar(d).value(), 30);
        press(d, QStringLiteral("Command2"));
    });
    // The bitmap of the last run is measured before it is placed again.
    EXPECT_EQ(stored(), placed);
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QString::number(800 - 640));
    EXPECT_EQ(desktopValue("WallpaperOriginY"), QStringLiteral("30"));
    expectDesktopShowsPictureAt(800 - 640, 30);
}

TEST_F(PositionDialogTest, OkBeforeAnyChangeStoresThePositionAndLeavesTheDesktopAlone)
{
    startWithList();
    openDialog([](Form3 &d) {
        preset(d, 3);
        press(d, QStringLiteral("Command2"));
    });
    EXPECT_EQ(stored(), (PositionValues{2, 0, 2, 0}));
    EXPECT_TRUE(controls().Option1[2]->isChecked());
    EXPECT_FALSE(QFile::exists(desktopPicturePath()));
    EXPECT_EQ(desktopValue("WallpaperOriginX"), QString());
}

} // namespace
