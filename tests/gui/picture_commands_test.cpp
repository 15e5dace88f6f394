// The change and view commands through the main window's real controls, with real
// viewers: stepping through the selection, showing several pictures at once, the
// remove-from-list entries and quitting every viewer.
#include "changer/picture_commands.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"
#include "support/input_events.h"
#include "support/qp_formats.h"
#include "support/qp_pictures.h"
#include "support/qstring_printer.h"
#include "support/viewer_probe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

// A distinct, flat colour per entry.
QRgb entryColour(int i)
{
    return QColor::fromHsv((i * 37) % 360, 255, 60 + (i * 53) % 190).rgb();
}

class PictureCommandsTest : public Form1Test
{
protected:
    // Writes the default list with one centred picture of its own colour per entry,
    // and starts the program on it.
    void startWithList(int entries)
    {
        QStringList lines;
        for (int i = 0; i < entries; ++i) {
            const QString name = QStringLiteral("p%1.png").arg(i);
            writeColourPicture(name, 64, 48, QColor(entryColour(i)));
            lines << QStringLiteral("CN ") + path(name);
        }
        writeListFile(kListName, lines);
        startKaleidon();
        ASSERT_EQ(controls().listModel->rowCount(), entries);
    }

    // Opens the main window as the tray's "open" command does.
    void openWindow()
    {
        controls().mnuSizeNormal->trigger();
        QApplication::processEvents();
        controls().List1->doItemsLayout();
    }

    QRgb desktopCentre() const
    {
        const QImage desktop(desktopPicturePath());
        return desktop.isNull() ? 0 : desktop.pixel(desktop.rect().center());
    }

    QString entryText(int row) { return form().controls().listModel->text(row); }
    bool starred(int row) { return entryText(row).startsWith(QStringLiteral("☆")); }
    QString caption(int entry) const
    {
        return QStringLiteral("p%1.png - Kaleidon %2").arg(entry).arg(kListName);
    }

    QList<qint64> viewers() const { return runningViewers(); }
    QRgb shownColour(qint64 pid) const
    {
        return viewerPictureCentre(pid, path(QStringLiteral("shown-%1.bmp").arg(pid)));
    }

    void press(QPushButton *button) { button->click(); }
};

TEST_F(PictureCommandsTest, ApplyStepsThroughTheSelectionThenDownTheListThenStops)
{
    startWithList(10);
    selectListRows({2, 5, 6});
    ASSERT_EQ(state().ActivePane, core::ActivePaneCode::List);

    for (const int expected : {2, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(expected);
        press(controls().Command4);
        EXPECT_EQ(desktopCentre(), entryColour(expected));
        EXPECT_EQ(state().LastShownIndex, expected);
        EXPECT_EQ(form().listSelection().current(), expected);
        EXPECT_TRUE(starred(expected));
        EXPECT_EQ(form().windowTitle(), caption(expected));
        EXPECT_EQ(state().LastCommand, core::LastCommandCode::Apply);
        EXPECT_EQ(state().CurrentShown, true);
    }
    // The selection walked along: only entries not yet applied stayed selected.
    EXPECT_EQ(selectedRows(), QList<int>{9});
    for (const int row : {0, 1, 3, 4})
        EXPECT_FALSE(starred(row)) << row;

    // Past the last entry nothing more is applied.
    const QByteArray before = readFile(desktopPicturePath());
    for (int i = 0; i < 2; ++i) {
        press(controls().Command4);
        EXPECT_EQ(state().SelFirst, -1);
        EXPECT_EQ(state().LastShownIndex, 9);
        EXPECT_EQ(readFile(desktopPicturePath()), before);
        EXPECT_EQ(form().windowTitle(), caption(9));
    }
}

TEST_F(PictureCommandsTest, ApplyNamesAPictureTheViewerCannotOpen)
{
    startWithList(4);
    const QString missing = path(QStringLiteral("p2.png"));
    const QString corrupt = path(QStringLiteral("p3.png"));
    ASSERT_TRUE(QFile::remove(missing));
    writeFile(QStringLiteral("p3.png"), QByteArray(300, 'x'));
    selectListRows({1});
    press(controls().Command4);
    ASSERT_EQ(desktopCentre(), entryColour(1));
    EXPECT_FALSE(controls().Label2->text().contains(QStringLiteral("開けませんでした")));

    const struct
    {
        int entry;
        QString picture;
    } cases[] = {{2, missing}, {3, corrupt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        press(controls().Command4);
        EXPECT_EQ(controls().Label2->text(), c.picture + QStringLiteral(" を開けませんでした。"));
        // The previous picture stays on the desktop; the rest of the step is as always.
        EXPECT_EQ(desktopCentre(), entryColour(1));
        EXPECT_EQ(state().LastShownIndex, c.entry);
        EXPECT_TRUE(starred(c.entry));
        EXPECT_EQ(form().windowTitle(), caption(c.entry));
    }
}

TEST_F(PictureCommandsTest, ApplySaysAPictureOfAHugeClaimedSizeIsTooLarge)
{
    // A few bytes that claim 65535x5459 pixels; read, they fill a gigabyte bitmap.
    const QString huge = writeFile(QStringLiteral("huge.pi"), filledPi(65535, 5459));
    ASSERT_LT(QFileInfo(huge).size(), 40);
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("p%1.png").arg(i);
        writeColourPicture(name, 64, 48, QColor(entryColour(i)));
        lines << QStringLiteral("CN ") + path(name);
    }
    writeListFile(kListName, lines << QStringLiteral("CN ") + huge);
    startKaleidon();
    selectListRows({1});
    press(controls().Command4);
    ASSERT_EQ(desktopCentre(), entryColour(1));
    const QString saved = QDir(state().WindowsDir).filePath(QStringLiteral("Qp_saved.bmp"));
    const QByteArray bitmapBefore = readFile(saved);
    const QByteArray desktopBefore = readFile(desktopPicturePath());
    const QStringList filesBefore = QDir(state().WindowsDir).entryList(QDir::Files);

    press(controls().Command4);
    EXPECT_EQ(controls().Label2->text(),
              huge + QStringLiteral(" を開けませんでした。65535×5459 画素の絵は大きすぎます。"));
    // Nothing was written: the bitmap and the desktop are the previous picture's.
    EXPECT_EQ(readFile(saved), bitmapBefore);
    EXPECT_EQ(readFile(desktopPicturePath()), desktopBefore);
    EXPECT_EQ(QDir(state().WindowsDir).entryList(QDir::Files), filesBefore);
}

TEST_F(PictureCommandsTest, ShowTwiceShowsTheEntryThenTheNext)
{
    startWithList(4);
    selectListRows({1});
    press(controls().Command3);
    ASSERT_EQ(viewers().size(), 1);
    const qint64 viewer = viewers().front();
    EXPECT_EQ(shownColour(viewer), entryColour(1));
    EXPECT_EQ(form().windowTitle(), caption(1));
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_TRUE(starred(1));

    press(controls().Command3);
    EXPECT_EQ(viewers(), QList<qint64>{viewer});
    EXPECT_EQ(shownColour(viewer), entryColour(2));
    EXPECT_EQ(state().LastShownIndex, 2);
    EXPECT_EQ(selectedRows(), QList<int>{2});
    EXPECT_TRUE(starred(2));
}

TEST_F(PictureCommandsTest, DoubleClickShowsTheEntryDoubleClicked)
{
    startWithList(5);
    openWindow();
    QListView *list = controls().List1;
    for (const int row : {3, 3, 1, 4}) {
        SCOPED_TRACE(row);
        clickRow(list, row, true);
        ASSERT_FALSE(viewers().isEmpty());
        EXPECT_EQ(shownColour(viewers().back()), entryColour(row));
        EXPECT_EQ(state().LastShownIndex, row);
        EXPECT_EQ(form().windowTitle(), caption(row));
    }
    // Enter in the list shows too, and steps on when pressed again.
    clickRow(list, 0);
    pressKey(list, Qt::Key_Return);
    EXPECT_EQ(shownColour(viewers().back()), entryColour(0));
    pressKey(list, Qt::Key_Return);
    EXPECT_EQ(shownColour(viewers().back()), entryColour(1));
}

TEST_F(PictureCommandsTest, ShowingSeveralQuitsViewersAndStartsOnePerPictureHighestFirst)
{
    startWithList(8);
    QpProcess running;
    ASSERT_TRUE(running.start());
    selectListRows({1, 4, 6});

    press(controls().Command3);
    EXPECT_TRUE(running.waitForExit());
    const QList<qint64> started = viewers();
    ASSERT_EQ(started.size(), 3);
    // The first viewer started shows the highest entry.
    EXPECT_EQ(shownColour(started[0]), entryColour(6));
    EXPECT_EQ(shownColour(started[1]), entryColour(4));
    EXPECT_EQ(shownColour(started[2]), entryColour(1));
    for (const int row : {1, 4, 6})
        EXPECT_TRUE(starred(row)) << row;
    EXPECT_FALSE(starred(0));
    EXPECT_EQ(state().LastShownIndex, 1);
    EXPECT_EQ(form().windowTitle(), caption(1));
    EXPECT_EQ(state().ProgressTotal, 3);
    // Nothing is deselected.
    EXPECT_EQ(selectedRows(), (QList<int>{1, 4, 6}));
}

TEST_F(PictureCommandsTest, ShowAfterApplyShowsTheEntryAfterTheOneApplied)
{
    startWithList(5);
    selectListRows({2});
    press(controls().Command4);
    EXPECT_EQ(desktopCentre(), entryColour(2));
    press(controls().Command3);
    ASSERT_FALSE(viewers().isEmpty());
    EXPECT_EQ(shownColour(viewers().back()), entryColour(3));
    EXPECT_EQ(state().LastShownIndex, 3);
}

class FileBoxCommandsTest : public PictureCommandsTest
{
protected:
    // A folder of two pictures shown in the file box, the first one chosen there.
    void chooseFileInFileBox()
    {
        const QString folder = path(QStringLiteral("pics"));
        ASSERT_TRUE(QDir().mkpath(folder));
        writeColourPicture(QStringLiteral("pics/a.bmp"), 32, 32, QColor(10, 200, 30));
        writeColourPicture(QStringLiteral("pics/b.bmp"), 32, 32, QColor(200, 10, 130));
        ASSERT_TRUE(controls().Dir1->setPath(folder));
        ASSERT_EQ(controls().File1->count(), 2);
        controls().File1->setCurrentRow(0);
        ASSERT_EQ(state().ActivePane, core::ActivePaneCode::FileBox);
    }
};

TEST_F(FileBoxCommandsTest, ApplyFromTheFileBoxClearsTheListSelectionShowDoesNot)
{
    startWithList(4);
    selectListRows({1, 3});
    chooseFileInFileBox();
    press(controls().Command3);
    ASSERT_FALSE(viewers().isEmpty());
    EXPECT_EQ(shownColour(viewers().back()), qRgb(10, 200, 30));
    EXPECT_EQ(selectedRows(), (QList<int>{1, 3}));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("a.bmp - Kaleidon ") + kListName);
    EXPECT_FALSE(starred(1));

    controls().File1->setCurrentRow(0);
    press(controls().Command4);
    EXPECT_EQ(desktopCentre(), qRgb(10, 200, 30));
    EXPECT_TRUE(selectedRows().isEmpty());
    // Pressed again it steps on to the next file.
    press(controls().Command4);
    EXPECT_EQ(desktopCentre(), qRgb(200, 10, 130));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("b.bmp - Kaleidon ") + kListName);
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(starred(row)) << row;
}

TEST_F(FileBoxCommandsTest, ShowingSeveralFilesStartsOneViewerEach)
{
    startWithList(2);
    selectListRows({0});
    chooseFileInFileBox();
    controls().File1->item(1)->setSelected(true);
    press(controls().Command3);
    const QList<qint64> started = viewers();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(shownColour(started[0]), qRgb(200, 10, 130));
    EXPECT_EQ(shownColour(started[1]), qRgb(10, 200, 30));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("a.bmp - Kaleidon ") + kListName);
    EXPECT_FALSE(starred(0));
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

TEST_F(FileBoxCommandsTest, AHugeFolderListsNoFileBeyondTheIndexLimit)
{
    startWithList(1);
    const QString folder = path(QStringLiteral("huge"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 32769; ++i) {
        QFile file(folder + QStringLiteral("/f%1.bmp").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    writeColourPicture(QStringLiteral("huge/f32766.bmp"), 16, 16, QColor(40, 90, 200));
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    list::FileListBox *box = controls().File1;
    ASSERT_EQ(box->count(), 32767);
    box->setCurrentRow(box->count() - 1);
    press(controls().Command4);
    EXPECT_EQ(state().FileSelFirst, 32766);
    EXPECT_EQ(desktopCentre(), qRgb(40, 90, 200));
    // Pressed again there is no next file.
    press(controls().Command4);
    EXPECT_EQ(state().FileSelFirst, -1);
    EXPECT_EQ(desktopCentre(), qRgb(40, 90, 200));
}

TEST_F(PictureCommandsTest, FocusOfTheListAndLeavingAPictureButton)
{
    startWithList(3);
    openWindow();
    controls().List1->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(state().ListHasFocus);
    controls().Command4->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(state().ListHasFocus);
    selectListRows({0});
    press(controls().Command4);
    ASSERT_EQ(state().LastCommand, core::LastCommandCode::Apply);
    // Leaving the button ends the run of repeated presses.
    controls().Command3->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::Ended);
    EXPECT_EQ(state().CurrentShown, true);
}

TEST_F(PictureCommandsTest, RefreshRemoveMenuPicksAnEntryWhenNoneIsSelected)
{
    startWithList(6);
    controls().listSelection->clearSelection();
    form().pictureCommands().RefreshRemoveMenu();
    const int k = state().SelFirst;
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 6);
    EXPECT_EQ(state().SelLast, k);
    EXPECT_EQ(state().LastShownIndex, k);
    EXPECT_EQ(state().CurrentShown, true);
    EXPECT_TRUE(state().RemoveMenuShown);
    EXPECT_EQ(controls().mnuCommand2->text(), QStringLiteral("p%1.pngをﾘｽﾄからはずす").arg(k));
    EXPECT_TRUE(controls().mnuCommand2->isVisible());
    EXPECT_TRUE(controls().mnuTrayHighfun4->isVisible());

    // With a selection it names the first selected entry.
    selectListRows({4, 5});
    form().pictureCommands().RefreshRemoveMenu();
    EXPECT_EQ(state().SelFirst, 4);
    EXPECT_EQ(controls().mnuCommand2->text(), QStringLiteral("p4.pngをﾘｽﾄからはずす"));
}

TEST_F(PictureCommandsTest, RemovingTheCurrentEntry)
{
    startWithList(4);
    selectListRows({1});
    form().pictureCommands().RefreshRemoveMenu();
    state().ListChanged = false;
    controls().mnuCommand2->trigger();
    ASSERT_EQ(controls().listModel->rowCount(), 3);
    EXPECT_TRUE(entryText(1).endsWith(QStringLiteral("p2.png")));
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(state().CurrentShown, false);
    EXPECT_FALSE(state().RemoveMenuShown);
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
    EXPECT_FALSE(controls().mnuTrayHighfun4->isVisible());
    EXPECT_FALSE(controls().mnuRemoveItemButton->isVisible());

    // The last entry: nothing stays selected.
    selectListRows({2});
    form().pictureCommands().RefreshRemoveMenu();
    controls().mnuRemoveItemButton->trigger();
    ASSERT_EQ(controls().listModel->rowCount(), 2);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_TRUE(entryText(1).endsWith(QStringLiteral("p2.png")));
}

TEST_F(PictureCommandsTest, AfterRemovingTheLastEntryTheNextChangeShowsTheFirst)
{
    startWithList(3);
    selectListRows({2});
    form().pictureCommands().RefreshRemoveMenu();
    controls().mnuCommand2->trigger();
    ASSERT_EQ(controls().listModel->rowCount(), 2);

    controls().mnuNextWallpaper->trigger();
    EXPECT_EQ(form().windowTitle(), caption(0));
    EXPECT_EQ(controls().mnuCommand2->text(), QStringLiteral("p0.pngをﾘｽﾄからはずす"));
    EXPECT_EQ(desktopCentre(), entryColour(0));
    EXPECT_TRUE(starred(0));

    // Removing the only entry leaves nothing current.
    controls().mnuCommand2->trigger();
    controls().mnuCommand2->trigger();
    EXPECT_EQ(controls().listModel->rowCount(), 0);
    EXPECT_EQ(state().SelFirst, -1);
    EXPECT_EQ(state().SelLast, -1);
}

TEST_F(PictureCommandsTest, RemovingWithoutACurrentEntryDoesNothing)
{
    startWithList(2);
    for (const int16_t first : {int16_t(-1), int16_t(2)}) {
        state().SelFirst = first;
        state().ListChanged = false;
        controls().mnuCommand2->trigger();
        EXPECT_EQ(controls().listModel->rowCount(), 2);
        EXPECT_FALSE(state().ListChanged);
    }
    // On an empty list the menu entries are hidden.
    controls().listModel->remove(1);
    controls().listModel->remove(0);
    form().pictureCommands().RefreshRemoveMenu();
    EXPECT_FALSE(state().RemoveMenuShown);
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
    state().SelFirst = 0;
    controls().mnuCommand2->trigger();
    EXPECT_EQ(controls().listModel->rowCount(), 0);
}

TEST_F(PictureCommandsTest, QuitAllViewersClosesEveryViewerAndEnds)
{
    startWithList(1);
    press(controls().Command10); // none running: ends at once
    QpProcess running[2];
    for (QpProcess &viewer : running)
        ASSERT_TRUE(viewer.start());
    ASSERT_EQ(viewers().size(), 2);
    press(controls().Command10);
    for (QpProcess &viewer : running)
        EXPECT_TRUE(viewer.waitForExit());
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(controls().Form1->isEnabled());
}

} // namespace
