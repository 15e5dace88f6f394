#include "list/list_editing.h"

#include "core/main_state.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "list/list_editing_rules.h"
#include "list/list_entry.h"
#include "list/list_full_text.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "shell/busy_indicator.h"
#include "shell/label_text.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <algorithm>

namespace list {

namespace {

// The selected rows of the file box in box order, read from its selection's ranges.
QList<int> selectedFiles(const FileListBox &box)
{
    QList<int> rows;
    for (const QItemSelectionRange &range : box.selectionModel()->selection()) {
        if (!range.isValid())
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

ListEditing::ListEditing(Parts parts) : p_(parts) { }

void ListEditing::Command1_Click()
{
    FileListBox &box = *p_.controls.File1;
    const QList<int> files = selectedFiles(box);
    if (files.isEmpty())
        return;
    const QString folder = p_.filePane.GetDirPath();
    if (!fitsOnListLine(folder)) {
        shell::setLabelText(*p_.controls.Label2,
                            QStringLiteral("改行を含むﾌｫﾙﾀﾞ名の絵はﾘｽﾄに加えられません。"));
        return;
    }
    QStringList paths;
    paths.reserve(files.size());
    for (int row : files)
        paths.append(folder + box.item(row)->text());
    const int added = insertAsAdded(paths);

    const FileWalk walk = fileWalkAfterAdd(files.mid(0, added), box.count());
    if (walk.deselect >= 0)
        box.item(walk.deselect)->setSelected(false);
    if (walk.select >= 0)
        box.setCurrentRow(walk.select, QItemSelectionModel::Select);

    if (added < paths.size())
        p_.controls.dialogs->warning(p_.controls.Form1, QStringLiteral("Kaleidon - ﾘｽﾄに追加"),
                                     listFullText(OfferedBy::Choice, paths.size(), added));
}

int ListEditing::insertAsAdded(const QStringList &paths)
{
    const Controls &c = p_.controls;
    // Added entries take the chosen mode, but an assigned position: those are centred.
    EntryMode mode = EntryMode::Center;
    for (const EntryMode chosen : {EntryMode::Tile, EntryMode::Fit, EntryMode::Fill}) {
        if (c.Option1[static_cast<size_t>(chosen)]->isChecked())
            mode = chosen;
    }
    EntryRotation rotation = EntryRotation::None;
    if (c.Option3[1]->isChecked())
        rotation = EntryRotation::Left;
    else if (c.Option3[2]->isChecked())
        rotation = EntryRotation::Right;

    QStringList entries;
    entries.reserve(paths.size());
    for (const QString &path : paths)
        entries.append(composeEntry(mode, rotation, path));
    // Right after the last selected entry, or at the top when none is selected.
    const int row = p_.selection.selectedExtent().second + 1;
    const int added = c.listModel->insertTexts(row, entries);
    if (added > 0)
        p_.state.ListChanged = true;
    return added;
}

void ListEditing::Command2_Click()
{
    core::MainState &s = p_.state;
    WallpaperListModel &model = *p_.controls.listModel;
    const int count = model.rowCount();
    if (count == 0)
        return;
    p_.busy.BeginBusy(QStringLiteral("ﾘｽﾄを削除しています..."), count);

    const RowFlags removed = p_.selection.selectedFlags();
    QStringList kept;
    kept.reserve(count);
    int removedCount = 0;
    int lastRemoved = 0;
    for (int i = 0; i < count; ++i) {
        if (!removed[i]) {
            kept.append(model.text(i));
            continue;
        }
        // Where it stood when it was taken out, after the ones before it had gone.
        lastRemoved = i - removedCount;
        ++removedCount;
    }
    if (removedCount > 0) {
        s.ListChanged = true;
        const int newCount = static_cast<int>(kept.size());
        const int selectRow = rowSelectedAfterDelete(removedCount, lastRemoved, newCount);
        RowFlags selected(newCount, false);
        if (selectRow >= 0)
            selected[selectRow] = true;
        p_.selection.replaceList(kept, selected,
                                 currentAfterDelete(removed, p_.selection.current(), selectRow));
    }
    s.CurrentShown = false;
    p_.busy.EndBusy();
}

void ListEditing::Command8_Click()
{
    core::MainState &s = p_.state;
    WallpaperListModel &model = *p_.controls.listModel;
    const int count = model.rowCount();
    if (count == 0)
        return;
    p_.busy.BeginBusy(QStringLiteral("☆を操作しています..."), count);
    p_.selection.KeepOrFindRange(s.LastCommand == core::LastCommandCode::Star);

    const int first = std::max<int>(s.SelFirst, 0);
    const int last = std::min<int>(s.SelLast, count - 1);
    if (s.SelFirst >= 0 && first <= last) {
        const RowFlags selected = p_.selection.selectedFlags();
        QStringList texts = model.texts().mid(first, last - first + 1);
        // The first selected entry decides for all of them.
        const auto decider = std::find(selected.begin() + first, selected.begin() + last + 1, true);
        const QChar slot = toggledStarSlot(model.text(int(decider - selected.begin())));
        for (int i = first; i <= last; ++i) {
            if (selected[i])
                texts[i - first] = withStarSlot(texts[i - first], slot);
        }
        model.replaceTexts(first, texts);
    }
    s.LastCommand = core::LastCommandCode::Star;
    s.ActivePane = core::ActivePaneCode::List;
    p_.busy.EndBusy();
}

void ListEditing::Option1_Click(int index)
{
    core::MainState &s = p_.state;
    if (s.Busy || p_.controls.listModel->rowCount() == 0)
        return;
    p_.selection.KeepOrFindRange(s.LastCommand == core::LastCommandCode::ModeOrRotation);
    const QString word = modeWord(static_cast<EntryMode>(index));
    p_.busy.BeginBusy(QStringLiteral("位置設定を") + word + QStringLiteral("にしています..."),
                      s.SelLast - s.SelFirst + 1);
    setWordOfSelected(word, true);
    s.LastCommand = core::LastCommandCode::ModeOrRotation;
    p_.busy.EndBusy();
}

void ListEditing::Option3_Click(int index)
{
    core::MainState &s = p_.state;
    if (s.Busy || p_.controls.listModel->rowCount() == 0)
        return;
    p_.selection.KeepOrFindRange(s.LastCommand == core::LastCommandCode::ModeOrRotation);
    const QString word = rotationWord(static_cast<EntryRotation>(index));
    p_.busy.BeginBusy(QStringLiteral("設定を") + word + QStringLiteral("にしています..."),
                      s.SelLast - s.SelFirst + 1);
    setWordOfSelected(word, false);
    s.LastCommand = core::LastCommandCode::ModeOrRotation;
    p_.busy.EndBusy();
}

void ListEditing::setWordOfSelected(const QString &word, bool mode)
{
    core::MainState &s = p_.state;
    WallpaperListModel &model = *p_.controls.listModel;
    s.CurrentShown = false;
    const int first = std::max<int>(s.SelFirst, 0);
    const int last = std::min<int>(s.SelLast, model.rowCount() - 1);
    if (s.SelFirst < 0 || first > last)
        return;
    const RowFlags selected = p_.selection.selectedFlags();
    QStringList texts = model.texts().mid(first, last - first + 1);
    for (int i = first; i <= last; ++i) {
        if (!selected[i])
            continue;
        QString &text = texts[i - first];
        text = mode ? withModeWord(text, word) : withRotationWord(text, word);
        // Changed even when the word was there already.
        s.ListChanged = true;
    }
    model.replaceTexts(first, texts);
}

void ListEditing::AllSelectOfList_Click()
{
    const int current = p_.selection.current();
    p_.busy.BeginBusy(QStringLiteral("ﾘｽﾄを全て選択しています..."),
                      p_.controls.listModel->rowCount());
    // One selection: the list redraws once, not item by item.
    p_.selection.selectAll(true);
    if (current >= 0)
        p_.selection.setCurrent(current);
    p_.busy.EndBusy();
}

void ListEditing::AllClearSelectOfList_Click()
{
    p_.busy.BeginBusy(QStringLiteral("ﾘｽﾄの全ての選択を解除しています..."),
                      p_.controls.listModel->rowCount() + 2);
    p_.selection.selectAll(false);
    p_.busy.EndBusy();
}

void ListEditing::AllClearStarOfList_Click()
{
    p_.busy.BeginBusy(QStringLiteral("ﾘｽﾄの全ての☆印を消しています..."),
                      p_.controls.listModel->rowCount() + 2);
    clearAllStars();
    p_.busy.EndBusy();
}

void ListEditing::AllRemoveOfList_Click()
{
    WallpaperListModel &model = *p_.controls.listModel;
    const int count = model.rowCount();
    if (count == 0)
        return;
    p_.busy.BeginBusy(QStringLiteral("ﾘｽﾄを削除しています..."), count);
    model.clear();
    p_.busy.EndBusy();
}

void ListEditing::Form_KeyDown(int key)
{
    Controls &c = p_.controls;
    const int files = c.File1->count();
    const int items = c.listModel->rowCount();
    if (key == Qt::Key_Delete) {
        if (p_.state.ListHasFocus)
            Command2_Click();
    } else if (key == Qt::Key_Escape) {
        p_.busy.BeginBusy(QStringLiteral("ﾌｧｲﾙとﾘｽﾄの選択を全て解除して☆を消しています..."),
                          files + items + 3);
        c.File1->clearSelection();
        p_.selection.selectAll(false);
        clearAllStars();
        p_.busy.EndBusy();
    }
}

void ListEditing::clearAllStars()
{
    WallpaperListModel &model = *p_.controls.listModel;
    QStringList texts = model.texts();
    for (QString &text : texts) {
        if (isMarked(text))
            text = withStarSlot(text, kUnmarked);
    }
    model.replaceTexts(0, texts);
}

} // namespace list
