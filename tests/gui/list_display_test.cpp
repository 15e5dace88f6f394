// How the list box shows an entry longer than the list is wide: cut in the middle, so the
// file name at the end stays in sight, with the whole entry as its tooltip; the entry
// texts themselves, which the list file code reads and writes, stay as they are.
#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"
#include "support/painted_text.h"
#include "support/qstring_printer.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QToolTip>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
const QString kFolder = QStringLiteral("/home/user/pictures/2019/summer/holidays/by/the/sea/"
                                       "all/of/them/from/the/old/camera/");

class ListDisplayTest : public Form1Test
{
protected:
    // The window opened as the tray's "open" command does, the list narrower than its
    // entries.
    void openNarrow()
    {
        controls().mnuSizeNormal->trigger();
        QApplication::processEvents();
        QListView *view = controls().List1;
        view->resize(view->fontMetrics().horizontalAdvance(QStringLiteral("x")) * 40,
                     view->height());
        view->doItemsLayout();
    }

    // What a row of the list shows, across the list's whole width.
    QString shown(int row)
    {
        QListView *view = controls().List1;
        QRect line = view->visualRect(controls().listModel->index(row));
        line.setLeft(0);
        line.setRight(view->viewport()->width() - 1);
        return paintedLine(*view->viewport(), line);
    }
};

TEST_F(ListDisplayTest, LongEntryIsCutInTheMiddleAndKeepsItsFileName)
{
    writeListFile(kListName,
                  {QStringLiteral("TN /p/b.jpg"),
                   QStringLiteral("TN ") + kFolder + QStringLiteral("a-0041.jpg"),
                   QStringLiteral("TN ") + kFolder + QStringLiteral("a-0042.jpg")});
    startKaleidon();
    const QStringList before = controls().listModel->texts();
    ASSERT_EQ(before.size(), 3);
    openNarrow();
    QListView *view = controls().List1;
    const int room = view->viewport()->width();

    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        const QString line = shown(row);
        // The fixed fields lead, the file name ends it, the folder gives way between.
        EXPECT_TRUE(line.startsWith(QStringLiteral("　 全体 このまま"))) << line.toStdString();
        EXPECT_TRUE(line.endsWith(row == 1 ? QStringLiteral("a-0041.jpg")
                                           : QStringLiteral("a-0042.jpg")))
                << line.toStdString();
        EXPECT_TRUE(line.contains(QChar(0x2026))) << line.toStdString();
        EXPECT_LE(view->fontMetrics().horizontalAdvance(line), room) << line.toStdString();
    }
    // A short entry is shown whole.
    EXPECT_EQ(shown(0), before.at(0));

    // Display only: the entries are what they were.
    EXPECT_EQ(controls().listModel->texts(), before);
    EXPECT_EQ(controls().listModel->index(1).data().toString(), before.at(1));
}

TEST_F(ListDisplayTest, TooltipShowsTheWholeEntry)
{
    writeListFile(kListName, {QStringLiteral("TN ") + kFolder + QStringLiteral("a-0041.jpg")});
    startKaleidon();
    const QString entry = controls().listModel->text(0);
    openNarrow();
    QListView *view = controls().List1;
    const QPoint at = view->visualRect(controls().listModel->index(0)).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), entry);
    QToolTip::hideText();
    EXPECT_EQ(controls().listModel->text(0), entry);
}

} // namespace
