#pragma once

#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_editing.h"
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"
#include "support/list_files_fixture.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>

namespace testing_support {

// The main window on a list of entries named by letters, for the tests of the list's
// editing commands: the list's order and selection in short ("A B* C"), the file box,
// and keys and mouse moves as the controls get them.
class ListEditingTest : public Form1Test
{
protected:
    // Starts the program on a list of entries named by letters (tiled, unrotated),
    // nothing selected.
    void startWithList(const QStringList &names)
    {
        QStringList lines;
        for (const QString &name : names)
            lines << QStringLiteral("TN /p/") + name + QStringLiteral(".jpg");
        writeListFile(defaultListName(), lines);
        startKaleidon();
        ASSERT_EQ(controls().listModel->rowCount(), names.size());
        controls().listSelection->clearSelection();
        state().ListChanged = false;
    }

    // Opens the main window as the tray's "open" command does.
    void openWindow()
    {
        controls().mnuSizeNormal->trigger();
        QApplication::processEvents();
        controls().List1->doItemsLayout();
    }

    list::ListEditing &editing() { return form().listEditing(); }
    const QStringList &entries() { return controls().listModel->texts(); }

    // The entries' names in list order, a star for the selected ones.
    QString order()
    {
        QStringList names;
        for (int row = 0; row < controls().listModel->rowCount(); ++row) {
            const QString text = controls().listModel->text(row);
            names << text.mid(14, text.size() - 18)
                            + (form().listSelection().isSelected(row) ? QStringLiteral("*")
                                                                      : QString());
        }
        return names.join(u' ');
    }

    // A folder of empty picture files, shown in the file box.
    QString openFolder(const QStringList &files)
    {
        const QString folder = path(QStringLiteral("pictures"));
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString &file : files)
            writeFile(QStringLiteral("pictures/") + file, "x");
        controls().Dir1->setPath(folder);
        QApplication::processEvents();
        return folder + u'/';
    }

    QStringList fileBoxNames()
    {
        QStringList names;
        for (int i = 0; i < controls().File1->count(); ++i)
            names << controls().File1->item(i)->text();
        return names;
    }

    QList<int> selectedFiles()
    {
        QList<int> rows;
        for (int i = 0; i < controls().File1->count(); ++i) {
            if (controls().File1->item(i)->isSelected())
                rows << i;
        }
        return rows;
    }

    void selectFiles(const QList<int> &rows)
    {
        controls().File1->clearSelection();
        for (int row : rows)
            controls().File1->item(row)->setSelected(true);
    }

    // A key as the window's focused control gets it.
    void pressKey(QWidget *widget, int key)
    {
        widget->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // The mouse moving over a move button, y pixels below its top.
    void moveMouse(QWidget *button, int y, Qt::MouseButtons buttons)
    {
        const QPointF at(5, y);
        QMouseEvent event(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    QString status() { return controls().Label2->text(); }
};

} // namespace testing_support
