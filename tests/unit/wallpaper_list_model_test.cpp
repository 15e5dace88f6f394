#include "list/wallpaper_list_model.h"
#include "support/test_environment.h"

#include <QItemSelectionModel>

namespace {

using list::WallpaperListModel;

QStringList numbered(int count, int from = 0)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = from; i < from + count; ++i)
        texts.append(QString("　 全体 このまま  /%1.jpg").arg(i));
    return texts;
}

TEST(WallpaperListModel, AppendsABatchInOneInsertion)
{
    WallpaperListModel model;
    QList<std::pair<int, int>> inserted;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) {
                         inserted.append({first, last});
                     });
    EXPECT_EQ(model.append(numbered(3)), 3);
    EXPECT_EQ(model.append(numbered(5, 3)), 5);
    EXPECT_EQ(inserted, (QList<std::pair<int, int>>{{0, 2}, {3, 7}}));
    EXPECT_EQ(model.texts(), numbered(8));
    EXPECT_EQ(model.data(model.index(4)).toString(), numbered(1, 4).front());
    EXPECT_EQ(model.data(model.index(4), Qt::EditRole).toString(), numbered(1, 4).front());
    EXPECT_FALSE(model.data(model.index(4), Qt::DecorationRole).isValid());
    EXPECT_EQ(model.append({}), 0);
    EXPECT_EQ(inserted.size(), 2);
}

TEST(WallpaperListModel, StopsAtTheLimit)
{
    WallpaperListModel model;
    EXPECT_EQ(model.append(numbered(WallpaperListModel::kMaxEntries - 1)),
              WallpaperListModel::kMaxEntries - 1);
    EXPECT_EQ(model.append(numbered(3, 90000)), 1);
    EXPECT_EQ(model.rowCount(), WallpaperListModel::kMaxEntries);
    EXPECT_EQ(model.text(WallpaperListModel::kMaxEntries - 1), numbered(1, 90000).front());
    EXPECT_EQ(model.append(numbered(1)), 0);
    EXPECT_EQ(model.insert(0, "x"), 0);
    EXPECT_EQ(model.room(), 0);
    EXPECT_EQ(model.setTexts(numbered(WallpaperListModel::kMaxEntries + 10)),
              WallpaperListModel::kMaxEntries);
}

TEST(WallpaperListModel, EditsSingleRows)
{
    WallpaperListModel model;
    model.append({"a", "b", "c"});
    EXPECT_EQ(model.text(-1), QString());
    EXPECT_EQ(model.text(3), QString());

    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    EXPECT_TRUE(model.setText(1, "B"));
    EXPECT_FALSE(model.setText(3, "D"));
    EXPECT_EQ(changed, 1);

    EXPECT_EQ(model.insert(0, "first"), 1);
    EXPECT_EQ(model.insert(99, "last"), 1);
    EXPECT_EQ(model.texts(), QStringList({"first", "a", "B", "c", "last"}));

    EXPECT_TRUE(model.remove(2));
    EXPECT_FALSE(model.remove(7));
    EXPECT_TRUE(model.removeRows(0, 2));
    EXPECT_FALSE(model.removeRows(1, 5));
    EXPECT_EQ(model.texts(), QStringList({"c", "last"}));

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(WallpaperListModel, InsertsABatchInTheMiddleInOneInsertion)
{
    WallpaperListModel model;
    QItemSelectionModel selection(&model);
    model.append({"a", "b", "c"});
    selection.select(model.index(2), QItemSelectionModel::Select);
    QList<std::pair<int, int>> inserted;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) {
                         inserted.append({first, last});
                     });
    EXPECT_EQ(model.insertTexts(1, {"x", "y"}), 2);
    EXPECT_EQ(model.insertTexts(-5, {"top"}), 1);
    EXPECT_EQ(model.insertTexts(99, {"end"}), 1);
    EXPECT_EQ(model.insertTexts(0, {}), 0);
    EXPECT_EQ(inserted, (QList<std::pair<int, int>>{{1, 2}, {0, 0}, {6, 6}}));
    EXPECT_EQ(model.texts(), QStringList({"top", "a", "x", "y", "b", "c", "end"}));
    // The selected entry stays selected where it went.
    ASSERT_EQ(selection.selectedIndexes().size(), 1);
    EXPECT_EQ(selection.selectedIndexes().front().row(), 5);

    model.setTexts(numbered(WallpaperListModel::kMaxEntries - 2));
    EXPECT_EQ(model.insertTexts(5, {"p", "q", "r"}), 2);
    EXPECT_EQ(model.text(5), QStringLiteral("p"));
    EXPECT_EQ(model.text(6), QStringLiteral("q"));
    EXPECT_EQ(model.rowCount(), WallpaperListModel::kMaxEntries);
}

TEST(WallpaperListModel, ReplacesTextsWithOneNoticeForTheChangedSpan)
{
    WallpaperListModel model;
    model.append({"a", "b", "c", "d", "e"});
    QList<std::pair<int, int>> changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &top, const QModelIndex &bottom) {
                         changed.append({top.row(), bottom.row()});
                     });
    model.replaceTexts(1, {"b", "C", "d", "E"});
    EXPECT_EQ(model.texts(), QStringList({"a", "b", "C", "d", "E"}));
    model.replaceTexts(0, {"a", "b"});
    // Rows past the end are left out.
    model.replaceTexts(4, {"e", "f"});
    EXPECT_EQ(changed, (QList<std::pair<int, int>>{{2, 4}, {4, 4}}));
    EXPECT_EQ(model.texts(), QStringList({"a", "b", "C", "d", "e"}));
}

TEST(WallpaperListModel, SelectionFollowsRemovedRows)
{
    WallpaperListModel model;
    QItemSelectionModel selection(&model);
    model.append({"a", "b", "c", "d"});
    selection.select(model.index(3), QItemSelectionModel::Select);
    model.remove(1);
    ASSERT_EQ(selection.selectedIndexes().size(), 1);
    EXPECT_EQ(selection.selectedIndexes().front().row(), 2);
    model.clear();
    EXPECT_FALSE(selection.hasSelection());
}

} // namespace
