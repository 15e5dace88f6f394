// A list built through the real window on a real X server, with real mouse and keys
// (xdotool): the window opened from the tray menu, three pictures added, one starred,
// dragged up over the move buttons and turned, one deleted with the Delete key, and the
// list saved with Ctrl+S holds exactly the expected lines and reads back the same.
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"
#include "support/wait_for.h"
#include "support/x11_input.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing_support::waitFor;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

class ListEditingE2eTest : public testing_support::Form1Test
{
protected:
    static QStringList at(QPoint global) { return testing_support::pointerAt(global); }
    static QPoint centre(QWidget *widget) { return testing_support::centreOf(widget); }
    static void xdotool(const QStringList &arguments) { testing_support::xdotool(arguments); }

    void click(QPoint global, const QStringList &modifiers = {})
    {
        testing_support::clickAt(global, modifiers);
    }

    void key(const QString &keys) { xdotool({QStringLiteral("key"), keys}); }

    QPoint fileRow(int row)
    {
        list::FileListBox *box = controls().File1;
        return box->viewport()->mapToGlobal(box->visualItemRect(box->item(row)).center());
    }

    QPoint listRow(int row)
    {
        QListView *view = controls().List1;
        return view->viewport()->mapToGlobal(
                view->visualRect(controls().listModel->index(row)).center());
    }

    // The right button on the tray icon, then "プロパティ" in the tray menu.
    void openWindowFromTray()
    {
        testing_support::chooseFromTrayMenu(controls().mnuTray, controls().mnuSizeNormal);
        ASSERT_TRUE(waitFor([&] { return form().isVisible() && form().isActiveWindow(); }))
                << "the window did not open";
        controls().List1->doItemsLayout();
    }

    QString entryText(int row) { return controls().listModel->text(row); }

    bool selectedOnly(int row)
    {
        const auto [first, last] = form().listSelection().selectedExtent();
        return first == row && last == row;
    }
};

TEST_F(ListEditingE2eTest, AListBuiltWithMouseAndKeysSavesAndReadsBackExactly)
{
    for (const char *name : {"a.png", "b.png", "c.png"})
        writeColourPicture(QString::fromLatin1(name), 16, 16, Qt::darkCyan);
    startKaleidon();
    ASSERT_EQ(controls().listModel->rowCount(), 0);
    openWindowFromTray();
    const QString folder = form().filePane().GetDirPath();
    ASSERT_EQ(controls().File1->count(), 3);

    // Centred and turned right, then the three files, chosen with a click and a
    // Shift+click, added to the empty list.
    click(centre(controls().Option1[1]));
    click(centre(controls().Option3[2]));
    ASSERT_TRUE(waitFor([&] {
        return controls().Option1[1]->isChecked() && controls().Option3[2]->isChecked();
    }));
    click(fileRow(0));
    click(fileRow(2), {QStringLiteral("shift")});
    ASSERT_TRUE(waitFor(
            [&] { return controls().File1->selectionModel()->selectedRows().size() == 3; }));
    click(centre(controls().Command1));
    ASSERT_TRUE(waitFor([&] { return controls().listModel->rowCount() == 3; }));
    const QString centredRight = QStringLiteral("　 中央 右まわり  ");
    EXPECT_EQ(controls().listModel->texts(),
              QStringList({centredRight + folder + "a.png", centredRight + folder + "b.png",
                           centredRight + folder + "c.png"}));

    // Star b.
    click(listRow(1));
    ASSERT_TRUE(waitFor([&] { return selectedOnly(1); }));
    click(centre(controls().Command8));
    ASSERT_TRUE(waitFor([&] { return list::isMarked(entryText(1)); }));

    // Drag over "下へ(&D)": with the left button held, the pointer going up moves the
    // entry up; released off the button, no press follows.
    QPushButton *down = controls().Command5[1];
    const QPoint pressAt = centre(down);
    const QPoint above = down->mapToGlobal(QPoint(down->width() / 2, -4));
    xdotool(at(pressAt) + QStringList{"mousedown", "1"} + at(above) + QStringList{"mouseup", "1"});
    ASSERT_TRUE(waitFor([&] { return entryText(0).endsWith(QStringLiteral("/b.png")); }));
    EXPECT_TRUE(list::isMarked(entryText(0)));
    EXPECT_TRUE(entryText(1).endsWith(QStringLiteral("/a.png")));
    EXPECT_TRUE(selectedOnly(0));

    // Turn b left.
    click(listRow(0));
    click(centre(controls().Option3[1]));
    ASSERT_TRUE(waitFor(
            [&] { return list::entryRotation(entryText(0)) == list::EntryRotation::Left; }));

    // Delete a with the Delete key in the list.
    click(listRow(1));
    ASSERT_TRUE(waitFor([&] { return selectedOnly(1) && state().ListHasFocus; }));
    key(QStringLiteral("Delete"));
    ASSERT_TRUE(waitFor([&] { return controls().listModel->rowCount() == 2; }));
    const QStringList kept = controls().listModel->texts();
    EXPECT_EQ(kept,
              QStringList({QStringLiteral("☆ 中央 左まわり  ") + folder + "b.png",
                           centredRight + folder + "c.png"}));
    EXPECT_TRUE(state().ListChanged);

    // "ﾘｽﾄの上書き保存" by its key.
    key(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(waitFor([&] { return !state().ListChanged; }));
    const QStringList lines
            = QString::fromUtf8(readFile(path(kListName))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines,
              list::listFileHeader()
                      + QStringList({QStringLiteral("CL ") + folder + "b.png",
                                     QStringLiteral("CR ") + folder + "c.png", QString()}));

    // Read back: the same entries, the star not kept.
    startKaleidon();
    EXPECT_EQ(controls().listModel->texts(),
              QStringList({QStringLiteral("　 中央 左まわり  ") + folder + "b.png",
                           centredRight + folder + "c.png"}));
}

// Fit and fill by their keys, as the other modes are chosen: Alt+Z and Alt+M on the
// selected entry.
TEST_F(ListEditingE2eTest, FitAndFillAreChosenByTheirKeys)
{
    writeListFile(kListName, {QStringLiteral("TN /p/a.png"), QStringLiteral("TN /p/b.png")});
    startKaleidon();
    openWindowFromTray();
    click(listRow(0));
    ASSERT_TRUE(waitFor([&] { return selectedOnly(0); }));
    key(QStringLiteral("alt+z"));
    ASSERT_TRUE(waitFor([&] { return list::entryMode(entryText(0)) == list::EntryMode::Fill; }));
    EXPECT_TRUE(controls().Option1[4]->isChecked());
    click(listRow(1));
    ASSERT_TRUE(waitFor([&] { return selectedOnly(1); }));
    key(QStringLiteral("alt+m"));
    ASSERT_TRUE(waitFor([&] { return list::entryMode(entryText(1)) == list::EntryMode::Fit; }));
    EXPECT_EQ(controls().listModel->texts(),
              QStringList({QStringLiteral("　 一面 このまま  /p/a.png"),
                           QStringLiteral("　 枠内 このまま  /p/b.png")}));
}

// Listing another folder or pattern in the file box is no click there: after a file,
// then a list entry was clicked, a new pattern leaves the list entry to be applied.
TEST_F(ListEditingE2eTest, APatternChangeLeavesTheListEntryClickedLastToApply)
{
    writeColourPicture(QStringLiteral("file.png"), 32, 32, Qt::red);
    writeColourPicture(QStringLiteral("one.png"), 32, 32, Qt::green);
    writeColourPicture(QStringLiteral("two.png"), 32, 32, Qt::blue);
    writeListFile(kListName,
                  {QStringLiteral("CN ") + path(QStringLiteral("one.png")),
                   QStringLiteral("CN ") + path(QStringLiteral("two.png"))});
    startKaleidon();
    openWindowFromTray();
    ASSERT_EQ(controls().File1->count(), 3);

    click(fileRow(0));
    ASSERT_TRUE(waitFor([&] { return state().ActivePane == core::ActivePaneCode::FileBox; }));
    click(listRow(1));
    ASSERT_TRUE(waitFor([&] { return selectedOnly(1); }));
    ASSERT_EQ(state().ActivePane, core::ActivePaneCode::List);

    click(centre(controls().Combo2->lineEdit()));
    key(QStringLiteral("ctrl+a"));
    xdotool({QStringLiteral("type"), QStringLiteral("t*.png")});
    ASSERT_TRUE(waitFor([&] { return controls().File1->count() == 1; }));
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::List);

    click(centre(controls().Command4));
    ASSERT_TRUE(waitFor([&] {
        return form().windowTitle() == QStringLiteral("two.png - Kaleidon ") + kListName;
    })) << form().windowTitle().toStdString();
    const QImage desktop(desktopPicturePath());
    ASSERT_FALSE(desktop.isNull());
    EXPECT_EQ(desktop.pixelColor(desktop.rect().center()), QColor(Qt::blue));
}

} // namespace
