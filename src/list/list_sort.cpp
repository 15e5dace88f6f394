#include "list/list_sort.h"

#include "core/main_state.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "shell/busy_indicator.h"

namespace list {

namespace {

QString sortWord(SortKey key)
{
    switch (key) {
    case SortKey::Folder:
        return QStringLiteral("フォルダで");
    case SortKey::Extension:
        return QStringLiteral("拡張子で");
    case SortKey::FileName:
        break;
    }
    return QStringLiteral("ファイル名で");
}

} // namespace

ListSort::ListSort(core::MainState &state, WallpaperListModel &listModel,
                   shell::BusyIndicator &busy, ListSelection &selection)
    : state_(state), listModel_(listModel), busy_(busy), selection_(selection)
{ }

void ListSort::ListSortByKey(SortKey key)
{
    core::MainState &s = state_;
    WallpaperListModel &model = listModel_;
    const int count = model.rowCount();
    if (count == 0)
        return;
    busy_.BeginBusy(sortWord(key) + QStringLiteral("ソート中..."), 100);
    selection_.SetList1SelectedIndex();

    // One entry selected, or none: the whole list.
    const bool whole = s.SelFirst == s.SelLast;
    if (whole) {
        s.SelFirst = 0;
        s.SelLast = static_cast<int16_t>(count - 1);
    }
    const RowFlags selected = selection_.selectedFlags();
    QList<int> rows;
    for (int row = s.SelFirst; row <= s.SelLast; ++row) {
        if (whole || selected[row])
            rows.append(row);
    }
    const int n = static_cast<int>(rows.size());
    // Three passes: collect, order, write back.
    busy_.setProgressTotal(3 * n);

    QStringList keys;
    keys.reserve(n);
    for (int row : rows)
        keys.append(sortKey(model.text(row), key));
    busy_.ProgressBarValueChange(n);
    const QList<int> order = exchangeSortOrder(keys);
    busy_.ProgressBarValueChange(2 * n);

    if (!isIdentityOrder(order)) {
        s.ListChanged = true;
        QStringList texts = model.texts().mid(s.SelFirst, s.SelLast - s.SelFirst + 1);
        for (int place = 0; place < n; ++place)
            texts[rows[place] - s.SelFirst] = model.text(rows[order[place]]);
        // Texts replaced in place: the selection and the current entry stay where they are.
        model.replaceTexts(s.SelFirst, texts);
    }
    busy_.ProgressBarValueChange(3 * n);

    s.LastCommand = core::LastCommandCode::Ended;
    // Neither pane is active: the picture buttons wait for a click in one.
    s.ActivePane = core::ActivePaneCode::Sorted;
    busy_.EndBusy();
}

} // namespace list
