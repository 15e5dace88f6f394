// A list built through the real window on a real X server, with real mouse and keys
// (xdotool): the window opened from the tray menu, three pictures added, one starred,
// dragged up over the move buttons and turned, one deleted with the Delete key, and the
// list saved with Ctrl+S holds exactly the expected lines and reads back the same.
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/tray_fallback_window.h"
#include "support/form1_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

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
    // Real input through the X server.
    static void xdotool(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(process.waitForFinished(10000)) << "xdotool did not finish";
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Whether a window has been taken in by another (the tray host embeds its icons).
    static bool embedded(WId window)
    {
        QProcess process;
        process.start(QStringLiteral("xwininfo"),
                      {QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(window)});
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return false;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (line.trimmed().startsWith("Parent window id:"))
                return !line.contains("(the root window)");
        }
        return false;
    }

    static QStringList at(QPoint global)
    {
        return {QStringLiteral("mousemove"), QString::number(global.x()),
                QString::number(global.y())};
    }

    static QPoint centre(QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

    void click(QPoint global, const QStringList &modifiers = {}, int button = 1)
    {
        QStringList arguments = at(global);
        for (const QString &key : modifiers)
            arguments << QStringLiteral("keydown") << key;
        arguments << QStringLiteral("click") << QString::number(button);
        for (const QString &key : modifiers)
            arguments << QStringLiteral("keyup") << key;
        xdotool(arguments);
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

    // The tray icon once the tray host shows it, or the window standing in for a tray.
    static QWidget *trayIcon()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (qobject_cast<platform::TrayFallbackWindow *>(w))
                return w;
            if (QLatin1String(w->metaObject()->className()) == QLatin1String("QSystemTrayIconSys")
                && embedded(w->winId()))
                return w;
        }
        return nullptr;
    }

    // The right button on the tray icon, then "プロパティ" in the tray menu. The menu
    // runs its own event loop: a timer inside it clicks the entry once it is up.
    void openWindowFromTray()
    {
        QWidget *icon = nullptr;
        ASSERT_TRUE(waitFor([&] { return (icon = trayIcon()) != nullptr; }))
                << "no tray icon on the display";
        QMenu *menu = controls().mnuTray;
        QTimer chooser;
        chooser.setInterval(50);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (!menu->isVisible() || menu->actionGeometry(controls().mnuSizeNormal).isEmpty())
                return;
            chooser.stop();
            click(menu->mapToGlobal(menu->actionGeometry(controls().mnuSizeNormal).center()));
        });
        chooser.start();
        // Placed by the tray host: only the X server knows where the icon is.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                 QString::number(icon->winId()), QString::number(icon->width() / 2),
                 QString::number(icon->height() / 2), QStringLiteral("click"),
                 QStringLiteral("3")});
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

} // namespace
