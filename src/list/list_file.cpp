#include "list/list_file.h"

#include "core/main_state.h"
#include "list/list_entry.h"
#include "list/list_full_text.h"
#include "list/recent_lists.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/text_file.h"
#include "shell/busy_flag.h"
#include "shell/busy_indicator.h"
#include "shell/remove_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <limits>

namespace list {

namespace {

QString readErrorTitle()
{
    return QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー");
}

QString writeErrorTitle()
{
    return QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー");
}

// The bar's total: the file's length in 128-byte units, plus one.
int32_t progressTotal(qint64 bytes)
{
    const double units = std::nearbyint(static_cast<double>(bytes) / 128.0 + 1.0);
    return static_cast<int32_t>(std::min(units, double(std::numeric_limits<int32_t>::max())));
}

void setChecked(QAction *action, bool checked)
{
    if (!action)
        return;
    action->setCheckable(true);
    action->setChecked(checked);
}

void select(QRadioButton *button)
{
    if (button)
        button->setChecked(true);
}

} // namespace

ListFile::ListFile(core::MainState &state, const Controls &controls, shell::BusyIndicator &busy,
                   shell::RemoveMenu &removeMenu)
    : state_(state), controls_(controls), busy_(busy), removeMenu_(removeMenu)
{ }

void ListFile::ListInput(const QString &Filename)
{
    QStringList entries;
    switch (readListFile(Filename, controls_.listModel->room(), entries)) {
    case Read::Entries:
        appendRead(Filename, entries);
        break;
    case Read::Declined:
    case Read::Refused:
        // The declined file, or what is no list at all, is forgotten: the list has no
        // file any more, so a save cannot write over it.
        appendRead(QString(), {});
        break;
    case Read::Missing:
    case Read::Unreadable:
        break;
    }
}

ListFile::Read ListFile::readListFile(const QString &filename, int room, QStringList &entries)
{
    entries.clear();
    const QFileInfo info(filename);
    if (filename.isEmpty() || !info.exists())
        return Read::Missing;

    platform::TextFileReader reader;
    if (!reader.open(filename, kListFileBytes)) {
        tellError(readErrorTitle(),
                  QStringLiteral("壁紙ﾘｽﾄを読み込めませんでした。\n%1").arg(reader.errorString()));
        return reader.refused() ? Read::Refused : Read::Unreadable;
    }

    busy_.BeginBusy(QStringLiteral("ﾌｧｲﾙから読み込んでいます..."), progressTotal(reader.size()));
    // A 0-byte file has no first line: it is an empty list.
    if (!reader.atEnd() && !reader.readLineIs(kListMagic) && !askReadWrongFile(filename)) {
        busy_.EndBusy();
        return Read::Declined;
    }
    // One entry past the room is enough to know that the file did not fit.
    int32_t counter = 0;
    while (!reader.atEnd() && entries.size() <= room) {
        const QString line = reader.readLine();
        ++counter;
        if (std::optional<QString> entry = parseListLine(line))
            entries.append(*std::move(entry));
        if (counter & 128)
            busy_.ProgressBarValueChange(static_cast<int32_t>(reader.position() / 128));
    }
    busy_.EndBusy();
    return Read::Entries;
}

void ListFile::appendRead(const QString &filename, const QStringList &entries)
{
    int added = 0;
    {
        // Choosing the entry by program is not a click in the list.
        const shell::BusyHold busy(state_, true);
        // One insertion for the whole file.
        added = controls_.listModel->append(entries);
        state_.ListFilePath = filename;
        ListFileArrayCheck(state_.ListFilePath);
        removeMenu_.SetRemoveMenu(std::nullopt);
        selectAfterReading();
    }
    if (added < entries.size())
        tellTruncated(filename, added);
}

bool ListFile::ListOutput(const QString &Filename)
{
    QString reason;
    if (!platform::writeTextFile(Filename, listFileLines(controls_.listModel->texts()),
                                 platform::LineEnd::CrLf, &reason)) {
        const QString what = Filename.isEmpty()
                ? QStringLiteral("壁紙ﾘｽﾄを保存できませんでした。")
                : QStringLiteral("壁紙ﾘｽﾄを「%1」に保存できませんでした。")
                          .arg(QDir::toNativeSeparators(Filename));
        tellError(writeErrorTitle(),
                  what + QStringLiteral("\n") + reason
                          + QStringLiteral("\nﾘｽﾄの内容はそのまま残っています。"));
        return false;
    }
    ListFileArrayCheck(Filename);
    return true;
}

QString ListFile::GetListEntry(int16_t index)
{
    shell::setBusy(state_, true);
    const QString entry = controls_.listModel->text(index);
    if (entry.isEmpty())
        return {};

    switch (entryMode(entry)) {
    case EntryMode::Tile:
        select(controls_.Option1[0]);
        state_.CurrentMode = QStringLiteral("TILE");
        break;
    case EntryMode::Center:
        select(controls_.Option1[1]);
        state_.CurrentMode = QStringLiteral("CENTER");
        break;
    case EntryMode::Assigned:
        // Assigned position has no word of its own: Option1(2) tells it apart.
        select(controls_.Option1[2]);
        state_.CurrentMode = QStringLiteral("CENTER");
        break;
    case EntryMode::Fit:
        select(controls_.Option1[3]);
        state_.CurrentMode = QStringLiteral("FIT");
        break;
    case EntryMode::Fill:
        select(controls_.Option1[4]);
        state_.CurrentMode = QStringLiteral("FILL");
        break;
    }
    switch (entryRotation(entry)) {
    case EntryRotation::Right:
        select(controls_.Option3[2]);
        state_.CurrentRotation = QStringLiteral("R");
        break;
    case EntryRotation::Left:
        select(controls_.Option3[1]);
        state_.CurrentRotation = QStringLiteral("L");
        break;
    case EntryRotation::None:
        select(controls_.Option3[0]);
        state_.CurrentRotation = QStringLiteral("N");
        break;
    }
    shell::setBusy(state_, false);
    return entryPath(entry);
}

void ListFile::setListFilePath(const QString &path)
{
    state_.ListFilePath = path;
}

void ListFile::setListChanged(bool changed)
{
    state_.ListChanged = changed;
}

void ListFile::setWallMode(const QString &mode, const QString &rotation)
{
    state_.CurrentMode = mode;
    state_.CurrentRotation = rotation;
}

void ListFile::setCurrentRotation(const QString &rotation)
{
    state_.CurrentRotation = rotation;
}

void ListFile::ListFileArrayCheck(const QString &Filename)
{
    for (std::size_t i = 0; i < controls_.recent.ListFileArray.size(); ++i) {
        QAction *fileEntry = controls_.recent.ListFileArray[i];
        QAction *trayEntry = controls_.recent.mnuListFileArray[i];
        setChecked(fileEntry, false);
        setChecked(trayEntry, false);
        if (fileEntry && namesListFile(fileEntry->text(), Filename, state_.AppDir)) {
            setChecked(fileEntry, true);
            setChecked(trayEntry, true);
        }
    }
}

bool ListFile::askReadWrongFile(const QString &filename)
{
    return controls_.dialogs->message(
                   controls_.Form1, QMessageBox::NoIcon, readErrorTitle(),
                   filename + QStringLiteral("\r\r")
                           + QStringLiteral("このﾌｧｲﾙは Kaleidon の壁紙ﾌｧｲﾙではないかも知れません。"
                                            "読み込みを続けますか？"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
}

void ListFile::tellTruncated(const QString &filename, int added)
{
    const QString limit = listLimitText();
    const QString result = added > 0
            ? QStringLiteral("このﾌｧｲﾙからは最初の %1 個だけを読み込みました。").arg(added)
            : QStringLiteral("ﾘｽﾄがいっぱいのため、このﾌｧｲﾙからは何も読み込みませんでした。");
    tellError(readErrorTitle(),
              QDir::toNativeSeparators(filename) + QStringLiteral("\n\n") + limit + result);
}

void ListFile::tellError(const QString &title, const QString &text)
{
    controls_.dialogs->warning(controls_.Form1, title, text);
}

void ListFile::selectAfterReading()
{
    const int count = controls_.listModel->rowCount();
    if (count == 0)
        return;
    if (state_.SelFirst < 0 || state_.SelFirst > count - 1)
        state_.SelFirst = 0;
    // The other items keep their selection.
    controls_.listSelection->setCurrentIndex(controls_.listModel->index(state_.SelFirst),
                                             QItemSelectionModel::Select);
}

} // namespace list
