// The file browser pane through the main window's real controls: folder paths, the
// pattern list, showing and hiding the pane, unreadable folders, and the file box
// feeding the show command.
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "platform/dde_folder.h"
#include "support/file_permission_checks.h"
#include "support/form1_fixture.h"
#include "support/input_events.h"
#include "support/qstring_printer.h"
#include "support/viewer_probe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

using namespace testing_support;

class FilePaneTest : public Form1Test
{
protected:
    list::FilePane &pane() { return form().filePane(); }

    QString makeFolder(const QString &name)
    {
        const QString folder = path(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    QStringList fileBoxNames()
    {
        QStringList names;
        for (int i = 0; i < controls().File1->count(); ++i)
            names << controls().File1->item(i)->text();
        return names;
    }

    QStringList patterns()
    {
        QStringList items;
        for (int i = 0; i < controls().Combo2->count(); ++i)
            items << controls().Combo2->itemText(i);
        return items;
    }

    // Types a pattern into the pattern box and presses Enter there; the keys go where the
    // keyboard focus is, the box itself.
    void enterPattern(const QString &pattern)
    {
        QComboBox *box = controls().Combo2;
        box->setFocus();
        box->setEditText(pattern);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &event);
        }
    }

    int rowOf(QListWidget *box, const QString &text)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->item(i)->text().trimmed() == text)
                return i;
        return -1;
    }

    // A folder of two pictures, a.bmp and b.bmp, open in the file box of the open window.
    void openPictureFolder()
    {
        const QString folder = makeFolder(QStringLiteral("pics"));
        writeColourPicture(QStringLiteral("pics/a.bmp"), 24, 24, kColourA);
        writeColourPicture(QStringLiteral("pics/b.bmp"), 24, 24, kColourB);
        openWindow();
        ASSERT_TRUE(controls().Dir1->setPath(folder));
        ASSERT_EQ(fileBoxNames(), (QStringList{"a.bmp", "b.bmp"}));
    }

    QRgb shownColour()
    {
        const QList<qint64> viewers = runningViewers();
        return viewers.isEmpty()
                ? 0
                : viewerPictureCentre(viewers.back(), path(QStringLiteral("shown.bmp")));
    }

    const QColor kColourA{250, 40, 10};
    const QColor kColourB{20, 30, 240};

    // Opens the main window as the tray's "open" command does.
    void openWindow()
    {
        controls().mnuSizeNormal->trigger();
        QApplication::processEvents();
    }
};

TEST_F(FilePaneTest, DirPathEndsInOneSlash)
{
    startKaleidon();
    ASSERT_TRUE(controls().Dir1->setPath(QStringLiteral("/")));
    EXPECT_EQ(pane().GetDirPath(), QStringLiteral("/"));
    const QString folder = makeFolder(QStringLiteral("x"));
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    EXPECT_EQ(pane().GetDirPath(), folder + QStringLiteral("/"));
    // The file box follows the folder box.
    EXPECT_EQ(controls().File1->path(), folder);
}

TEST_F(FilePaneTest, EmptyFolderHasNoFileBoxPath)
{
    startKaleidon();
    const QString folder = makeFolder(QStringLiteral("empty"));
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    EXPECT_EQ(controls().File1->count(), 0);
    EXPECT_EQ(pane().GetFileBoxPath(), QString());
    pane().SetFile1SelectedIndex();
    EXPECT_EQ(state().FileSelFirst, -1);
    EXPECT_EQ(state().FileSelLast, -1);
}

TEST_F(FilePaneTest, SelectedRangeAndPathOfTheFileBox)
{
    startKaleidon();
    const QString folder = makeFolder(QStringLiteral("pics"));
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        writeFile(QStringLiteral("pics/") + QLatin1String(name), "x");
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    list::FileListBox *box = controls().File1;
    ASSERT_EQ(box->count(), 4);
    box->item(1)->setSelected(true);
    box->item(3)->setSelected(true);
    box->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    pane().SetFile1SelectedIndex();
    EXPECT_EQ(state().FileSelFirst, 1);
    EXPECT_EQ(state().FileSelLast, 3);
    EXPECT_EQ(pane().GetFileBoxPath(), folder + QStringLiteral("/d.bmp"));
}

TEST_F(FilePaneTest, PatternsMatchWhateverTheCase)
{
    const QString folder = makeFolder(QStringLiteral("mixed"));
    for (const char *name : {"PHOTO.JPG", "b.Gif", "c.bmp", "notes.txt", "d.jpeg.bak"})
        writeFile(QStringLiteral("mixed/") + QLatin1String(name), "x");
    startKaleidon();
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    // The pattern chosen at start-up is the first of the list.
    EXPECT_EQ(controls().File1->pattern(), patterns().at(0));
    EXPECT_EQ(fileBoxNames(), (QStringList{"b.Gif", "c.bmp", "PHOTO.JPG"}));

    controls().Combo2->setEditText(QStringLiteral("*.jpg;*.jpeg"));
    EXPECT_EQ(fileBoxNames(), QStringList{"PHOTO.JPG"});
    // A pattern that holds nothing usable is ignored.
    controls().Combo2->setEditText(QStringLiteral(" ; "));
    EXPECT_EQ(fileBoxNames(), QStringList{"PHOTO.JPG"});
    controls().Combo2->setCurrentIndex(1);
    EXPECT_EQ(fileBoxNames().size(), 5);
}

// A name with a line break would split its list line in two: such pictures are not
// offered, and a folder named so adds nothing and says why.
TEST_F(FilePaneTest, NamesWithLineBreaksAreNotAdded)
{
    const QString folder = makeFolder(QStringLiteral("breaks"));
    for (const char *name : {"a.bmp", "b\nc.bmp", "d\re.bmp"})
        writeFile(QStringLiteral("breaks/") + QString::fromUtf8(name), "x");
    const QString broken = makeFolder(QStringLiteral("two\nlines"));
    writeFile(QStringLiteral("two\nlines/f.bmp"), "x");
    startKaleidon();
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    EXPECT_EQ(fileBoxNames(), QStringList{"a.bmp"});

    ASSERT_TRUE(controls().Dir1->setPath(broken));
    ASSERT_EQ(controls().File1->count(), 1);
    controls().File1->item(0)->setSelected(true);
    controls().Command1->click();
    EXPECT_EQ(controls().List1->model()->rowCount(), 0);
    EXPECT_TRUE(controls().Label2->text().contains(QStringLiteral("改行")));
}

// Reading a list line trims its blanks, so a name ending in one is not offered either.
TEST_F(FilePaneTest, NamesEndingInABlankAreNotOffered)
{
    const QString folder = makeFolder(QStringLiteral("blanks"));
    for (const QString &name : {QStringLiteral("a.bmp"), QStringLiteral("b.bmp "),
                                QStringLiteral("c.bmp\u3000"), QStringLiteral("d e.bmp")})
        writeFile(QStringLiteral("blanks/") + name, "x");
    startKaleidon();
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    controls().Combo2->setEditText(QStringLiteral("*"));
    EXPECT_EQ(fileBoxNames(), (QStringList{"a.bmp", "d e.bmp"}));
}

TEST_F(FilePaneTest, PatternListKeepsTenItems)
{
    startKaleidon();
    openWindow();
    const QStringList start = patterns();
    ASSERT_EQ(start.size(), 9);

    enterPattern(QStringLiteral("*.png"));
    QStringList expected = start;
    expected.insert(2, QStringLiteral("*.png"));
    EXPECT_EQ(patterns(), expected);

    enterPattern(QStringLiteral("*.webp"));
    expected.insert(2, QStringLiteral("*.webp"));
    expected.removeLast();
    EXPECT_EQ(patterns(), expected);
    EXPECT_EQ(controls().Combo2->currentText(), QStringLiteral("*.webp"));

    // The same pattern entered twice is listed twice.
    enterPattern(QStringLiteral("*.webp"));
    EXPECT_EQ(patterns().size(), 10);
    EXPECT_EQ(patterns().at(2), QStringLiteral("*.webp"));
    EXPECT_EQ(patterns().at(3), QStringLiteral("*.webp"));
}

TEST_F(FilePaneTest, Command6TwiceRestoresTheLayout)
{
    startKaleidon();
    openWindow();
    window::Form1Controls &c = controls();
    const QList<QWidget *> paneControls{c.Drive1, c.Dir1,     c.File1,
                                        c.Combo2, c.Command1, c.Command7};
    ASSERT_TRUE(state().FileBoxVisible);
    for (QWidget *w : paneControls)
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(c.ManyFileAddToList->isVisible());

    c.Command6->click();
    EXPECT_FALSE(state().FileBoxVisible);
    for (QWidget *w : paneControls)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(c.ManyFileAddToList->isVisible());
    EXPECT_TRUE(c.Command6->isVisible());
    EXPECT_TRUE(c.List1->isVisible());

    c.Command6->click();
    EXPECT_TRUE(state().FileBoxVisible);
    for (QWidget *w : paneControls)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(c.ManyFileAddToList->isVisible());
}

TEST_F(FilePaneTest, UnreadableFolderLeavesTheBoxesWhereTheyWere)
{
    const QString folder = makeFolder(QStringLiteral("top"));
    const QString locked = makeFolder(QStringLiteral("top/locked"));
    writeFile(QStringLiteral("top/a.bmp"), "x");
    writeFile(QStringLiteral("top/locked/b.bmp"), "x");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ExeOwner));
    startKaleidon();
    openWindow();
    ASSERT_TRUE(controls().Dir1->setPath(folder));
    ASSERT_EQ(fileBoxNames(), QStringList{"a.bmp"});
    {
        ScopedFilePermissionChecks checks;
        // A double-click on the locked folder in the folder box.
        const int row = rowOf(controls().Dir1, QStringLiteral("locked"));
        ASSERT_GE(row, 0);
        clickRow(controls().Dir1, row, true);
        EXPECT_EQ(controls().Dir1->path(), folder);
        EXPECT_EQ(pane().GetDirPath(), folder + QStringLiteral("/"));
        EXPECT_EQ(fileBoxNames(), QStringList{"a.bmp"});

        // A volume that cannot be read, chosen in the drive box.
        list::DriveListBox *drives = controls().Drive1;
        drives->addItem(locked);
        drives->setCurrentIndex(drives->count() - 1);
        emit drives->activated(drives->count() - 1);
        EXPECT_EQ(drives->drive(), locked);
        EXPECT_EQ(controls().Dir1->path(), folder);
        EXPECT_EQ(fileBoxNames(), QStringList{"a.bmp"});
    }
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FilePaneTest, DoubleClickingFilesShowsEachInTurn)
{
    startKaleidon();
    openPictureFolder();
    clickRow(controls().File1, 0, true);
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::FileBox);
    EXPECT_EQ(shownColour(), kColourA.rgb());
    EXPECT_EQ(form().windowTitle(), QStringLiteral("a.bmp - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    clickRow(controls().File1, 1, true);
    EXPECT_EQ(shownColour(), kColourB.rgb());
    clickRow(controls().File1, 0, true);
    EXPECT_EQ(shownColour(), kColourA.rgb());
}

TEST_F(FilePaneTest, EnterInTheFileBoxShowsAndStepsOn)
{
    startKaleidon();
    openPictureFolder();
    clickRow(controls().File1, 0);
    for (const QColor &expected : {kColourA, kColourB}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(controls().File1, &press);
        EXPECT_EQ(shownColour(), expected.rgb());
    }
}

TEST_F(FilePaneTest, ClickingTheChosenFileAgainMakesTheFileBoxActive)
{
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"),
                  {QStringLiteral("CN ")
                   + writeColourPicture(QStringLiteral("entry.bmp"), 8, 8, QColor(0, 250, 0))});
    startKaleidon();
    openPictureFolder();
    clickRow(controls().File1, 0);
    ASSERT_EQ(state().ActivePane, core::ActivePaneCode::FileBox);
    controls().List1->doItemsLayout();
    clickRow(controls().List1, 0);
    ASSERT_EQ(state().ActivePane, core::ActivePaneCode::List);
    // The same file, still the only one selected.
    clickRow(controls().File1, 0);
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::FileBox);
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::Ended);
    controls().Command3->click();
    EXPECT_EQ(shownColour(), kColourA.rgb());
}

} // namespace
