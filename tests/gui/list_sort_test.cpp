// Sorting the list from the list menu of the real window: the whole list or only the
// selected entries, by folder, file name or extension, entries moving whole while the
// selected places stay selected.
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "shell/busy_indicator.h"
#include "support/form1_fixture.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMap>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

enum class By { Folder, FileName, Extension };

struct SortCase
{
    const char *name;
    // List-file lines (mode and rotation letters, then the path); a leading "*" stars
    // the entry.
    QStringList lines;
    QList<int> selected;
    By by;
    // The paths in list order afterwards.
    QStringList after;
    bool changed;
};

void PrintTo(const SortCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListSortFixture : public Form1Test
{
protected:
    void startWithList(const QStringList &lines)
    {
        QStringList plain;
        for (const QString &line : lines)
            plain << (line.startsWith(u'*') ? line.mid(1) : line);
        writeListFile(kListName, plain);
        startKaleidon();
        list::WallpaperListModel &model = *controls().listModel;
        ASSERT_EQ(model.rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            if (lines[row].startsWith(u'*'))
                model.setText(row, QStringLiteral("☆") + model.text(row).mid(1));
        }
        controls().listSelection->clearSelection();
        state().ListChanged = false;
    }

    QAction *menuEntry(By by)
    {
        switch (by) {
        case By::Folder:
            return controls().ListSortDirectory;
        case By::Extension:
            return controls().ListSortExtention;
        case By::FileName:
            break;
        }
        return controls().ListSortFilename;
    }
};

class ListSortTest : public ListSortFixture, public testing::WithParamInterface<SortCase>
{
};

TEST_P(ListSortTest, SortsFromTheMenu)
{
    const SortCase &c = GetParam();
    startWithList(c.lines);
    QMap<QString, QString> entryOfPath;
    for (const QString &text : controls().listModel->texts())
        entryOfPath[list::entryPath(text)] = text;
    selectListRows(c.selected);
    state().LastCommand = core::LastCommandCode::ListClick;
    state().ActivePane = core::ActivePaneCode::List;

    menuEntry(c.by)->trigger();

    QStringList expected;
    for (const QString &path : c.after)
        expected << entryOfPath.value(path);
    EXPECT_EQ(controls().listModel->texts(), expected);
    EXPECT_EQ(state().ListChanged, c.changed);
    EXPECT_EQ(selectedRows(), c.selected);
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::Ended);
    EXPECT_EQ(state().ActivePane, core::ActivePaneCode::Sorted);
    EXPECT_FALSE(state().Busy);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ListSortTest,
        testing::Values(SortCase{"AlreadyInOrderIsNotMarkedChanged",
                                 {"TN /p/a.jpg", "TN /p/b.jpg", "TN /p/c.jpg"},
                                 {},
                                 By::FileName,
                                 {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"},
                                 false},
                        // Star, mode and rotation go with the path.
                        SortCase{"OneSelectedSortsTheWholeListTheLastEntryIncluded",
                                 {"*CR /p/d.jpg", "TN /p/b.jpg", "SL /p/c.jpg", "TN /p/a.jpg"},
                                 {1},
                                 By::FileName,
                                 {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"},
                                 true},
                        SortCase{"PlacesOneAndThreeOfFiveChangePlacesTheOthersStay",
                                 {"TN /p/c.jpg", "*TR /p/d.jpg", "TN /p/a.jpg", "CN /p/b.jpg",
                                  "TN /p/e.jpg"},
                                 {1, 3},
                                 By::FileName,
                                 {"/p/c.jpg", "/p/b.jpg", "/p/a.jpg", "/p/d.jpg", "/p/e.jpg"},
                                 true},
                        SortCase{"SmallAndCapitalExtensionsAreEqual",
                                 {"TN /p/a.gif", "TN /p/B.GIF"},
                                 {},
                                 By::Extension,
                                 {"/p/a.gif", "/p/B.GIF"},
                                 false},
                        // The key of /V1.0/PIC is "0/PIC": after "0", before "0A".
                        SortCase{"ADotInAFolderNameCountsForTheExtension",
                                 {"TN /p/a.0A", "TN /V1.0/PIC", "TN /p/a.0"},
                                 {},
                                 By::Extension,
                                 {"/p/a.0", "/V1.0/PIC", "/p/a.0A"},
                                 true},
                        SortCase{"EqualKeysEndInTheExchangeSortsOrder",
                                 {"TN /B/1.jpg", "TN /B/2.jpg", "TN /A/3.jpg"},
                                 {},
                                 By::Folder,
                                 {"/A/3.jpg", "/B/2.jpg", "/B/1.jpg"},
                                 true},
                        SortCase{"FoldersCompareByCharacterCodeAfterUpperCasing",
                                 {"TN /pics/b/1.jpg", "TN /Pics/a/2.jpg", "TN /PICS_/3.jpg"},
                                 {0, 1, 2},
                                 By::Folder,
                                 {"/Pics/a/2.jpg", "/pics/b/1.jpg", "/PICS_/3.jpg"},
                                 true}),
        [](const testing::TestParamInfo<SortCase> &info) { return info.param.name; });

class ListSortBusyTest : public ListSortTest
{
};

TEST_F(ListSortBusyTest, TheStatusLineNamesTheKey)
{
    startWithList({"TN /p/b.jpg", "TN /p/a.jpg"});
    controls().ListSortDirectory->trigger();
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("フォルダでソート中..."));
    controls().ListSortFilename->trigger();
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("ファイル名でソート中..."));
    controls().ListSortExtention->trigger();
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("拡張子でソート中..."));
    EXPECT_FALSE(form().busy().ProgressBarVisible(1));
}

TEST_F(ListSortBusyTest, AnEmptyListIsLeftAloneWithoutABusyIndicator)
{
    startWithList({});
    controls().Label2->setText(QStringLiteral("before"));
    state().LastCommand = core::LastCommandCode::ListClick;
    controls().ListSortFilename->trigger();
    EXPECT_EQ(controls().Label2->text(), QStringLiteral("before"));
    EXPECT_EQ(state().LastCommand, core::LastCommandCode::ListClick);
    EXPECT_FALSE(state().ListChanged);
}

} // namespace
