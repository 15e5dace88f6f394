#include "list/list_files.h"

#include "core/main_state.h"
#include "core/module1.h"
#include "list/list_editing.h"
#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/recent_lists.h"
#include "list/recovery_copy.h"
#include "list/save_prompt.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/program_start.h"
#include "platform/text_file.h"
#include "shell/busy_indicator.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

namespace list {

namespace {

const QString kFilter = QStringLiteral("壁紙ﾘｽﾄ (*.txt);;All Files (*)");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Qt flips a checkable entry's mark as it is chosen; the marks are the list file's to set.
void undoFlip(QAction *entry)
{
    entry->setChecked(!entry->isChecked());
}

} // namespace

ListFiles::ListFiles(Parts parts) : p_(std::move(parts)) { }

void ListFiles::AskSaveList()
{
    core::MainState &s = p_.state;
    if (!s.ListChanged)
        return;
    platform::Dialogs &dialogs = *p_.controls.dialogs;
    if (dialogs.unattended()) {
        keepUnsavedChanges();
        return;
    }
    p_.controls.mnuSizeNormal->trigger();
    const QString question
            = QStringLiteral("ﾘｽﾄの変更を ") + s.ListFilePath + QStringLiteral(" に保存しますか？");
    for (;;) {
        switch (askSave(dialogs, p_.controls.Form1, question)) {
        case SaveAnswer::None:
            keepUnsavedChanges();
            return;
        case SaveAnswer::Save:
            // A failed write was reported; the question comes again.
            if (p_.listFile.ListOutput(s.ListFilePath))
                return;
            break;
        case SaveAnswer::SaveAs:
            if (saveAs() == SaveAs::Saved) {
                setCaption(s.ListFilePath);
                return;
            }
            break;
        case SaveAnswer::DontSave:
            return;
        }
    }
}

QString ListFiles::OpenOtherList(const QString &path)
{
    AskSaveList();
    QString file = path;
    if (file.isEmpty())
        file = p_.controls.dialogs->openFileName(p_.controls.Form1,
                                                 QStringLiteral("Kaleidon - 他のﾘｽﾄを読み込む"),
                                                 QString(), kFilter);
    QString result;
    if (!file.isEmpty() && loadList(file))
        result = file;
    setCaption(p_.state.ListFilePath);
    return result;
}

bool ListFiles::loadList(const QString &path)
{
    core::MainState &s = p_.state;
    QStringList entries;
    switch (p_.listFile.readListFile(path, WallpaperListModel::kMaxEntries, entries)) {
    case ListFile::Read::Entries:
        break;
    case ListFile::Read::Missing:
        p_.controls.dialogs->warning(
                p_.controls.Form1, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー"),
                shown(path) + QStringLiteral("\n\n壁紙ﾘｽﾄが見つかりません。ﾘｽﾄはそのままです。"));
        return false;
    case ListFile::Read::Unreadable:
    case ListFile::Read::Declined:
    case ListFile::Read::Refused:
        return false;
    }
    p_.editing.AllRemoveOfList_Click();
    p_.listFile.appendRead(path, entries);
    AddRecentList(p_.controls.recent, path, s.AppDir);
    s.ListChanged = false;
    return true;
}

void ListFiles::mnuLoadSettingOtherFile_Click()
{
    OpenOtherList(QString());
}

void ListFiles::ListFileArray_Click(int index)
{
    QAction *entry = p_.controls.recent.ListFileArray[static_cast<size_t>(index)];
    undoFlip(entry);
    p_.busy.BeginBusy(QString(), 100);
    OpenOtherList(recentListPath(entry->text(), p_.state.AppDir));
    p_.busy.EndBusy();
}

void ListFiles::mnuListFileArray_Click(int index)
{
    QAction *entry = p_.controls.recent.mnuListFileArray[static_cast<size_t>(index)];
    undoFlip(entry);
    openFromTray(recentListPath(entry->text(), p_.state.AppDir));
}

void ListFiles::mnuOtherListFile_Click()
{
    openFromTray(QString());
}

void ListFiles::openFromTray(const QString &path)
{
    p_.busy.BeginBusy(QString(), 100);
    if (!OpenOtherList(path).isEmpty())
        p_.changeNow();
    p_.busy.EndBusy();
}

void ListFiles::mnuSaveSettingOtherFile_Click()
{
    if (saveAs() == SaveAs::Cancelled)
        AskSaveList();
    setCaption(p_.state.ListFilePath);
}

ListFiles::SaveAs ListFiles::saveAs()
{
    core::MainState &s = p_.state;
    const QString name = p_.controls.dialogs->saveFileName(
            p_.controls.Form1, QStringLiteral("Kaleidon - 名前を付けてﾘｽﾄを保存"),
            recentListPath(s.ListFilePath, s.AppDir), kFilter, QStringLiteral("txt"));
    if (name.isEmpty())
        return SaveAs::Cancelled;
    // A failed write was reported; the list keeps its file and its changes.
    if (!p_.listFile.ListOutput(name))
        return SaveAs::Failed;
    s.ListFilePath = name;
    // A name new to the slots is added without a mark (ListOutput marked a listed one).
    AddRecentList(p_.controls.recent, name, s.AppDir);
    s.ListChanged = false;
    return SaveAs::Saved;
}

void ListFiles::EditByNotepad_Click()
{
    const QString copy = p_.state.AppDir + QStringLiteral("Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt");
    const bool written = p_.listFile.ListOutput(copy);
    // The copy is not the current list: the mark stays on the list file.
    p_.listFile.ListFileArrayCheck(p_.state.ListFilePath);
    if (!written)
        return;
    if (!platform::startTextEditor(copy))
        p_.controls.dialogs->warning(
                p_.controls.Form1, QStringLiteral("Kaleidon - ﾘｽﾄをｴﾃﾞｨﾀに送る"),
                QStringLiteral("ﾃｷｽﾄｴﾃﾞｨﾀを起動できませんでした。\nﾘｽﾄの写しは %1 にあります。")
                        .arg(shown(copy)));
}

void ListFiles::keepUnsavedChanges()
{
    core::MainState &s = p_.state;
    const QStringList entries = p_.controls.listModel->texts();
    if (kept_ == entries)
        return;
    const QString listPath = recentListPath(s.ListFilePath, s.AppDir);
    QStringList folders;
    if (!core::DirPart(listPath).isEmpty())
        folders << core::DirPart(listPath);
    if (!folders.contains(s.AppDir))
        folders << s.AppDir;
    QString reason;
    for (const QString &folder : folders) {
        const QString copy = recoveryCopyPath(
                s.ListFilePath, folder, [](const QString &p) { return QFileInfo::exists(p); });
        if (copy.isEmpty()
            || !platform::writeTextFile(copy, listFileLines(entries), platform::LineEnd::CrLf,
                                        &reason))
            continue;
        kept_ = entries;
        QString text
                = QStringLiteral("ﾘｽﾄの変更を保存するか尋ねられないまま終了するため、変更したﾘｽﾄを "
                                 "%1 に保存しました。")
                          .arg(shown(copy));
        if (!listPath.isEmpty())
            text += QStringLiteral("\n%1 はそのままです。").arg(shown(listPath));
        p_.controls.dialogs->information(
                p_.controls.Form1, QStringLiteral("Kaleidon - ﾘｽﾄの変更を保存しました"), text);
        return;
    }
    p_.controls.dialogs->warning(
            p_.controls.Form1, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"),
            QStringLiteral("ﾘｽﾄの変更を保存するか尋ねられないまま終了しますが、変更したﾘｽﾄを"
                           "どこにも保存できませんでした。\n%1")
                    .arg(reason));
}

void ListFiles::setCaption(const QString &path)
{
    p_.controls.Form1->setWindowTitle(QStringLiteral("Kaleidon ") + core::FilePart(path));
}

} // namespace list
