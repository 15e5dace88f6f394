#include "list/picture_search.h"

#include "core/form1_controls.h"
#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_editing.h"
#include "list/picture_search_walk.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "shell/busy_indicator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <algorithm>

namespace list {

namespace {

// The status line follows the folders searched at most this often (milliseconds): a
// repaint per folder would cost more than the search.
constexpr qint64 kStatusInterval = 50;

void showStatus(QLabel *label, const QString &text)
{
    label->setText(text);
    QCoreApplication::processEvents();
}

} // namespace

PictureSearch::PictureSearch(Parts parts) : p_(parts) { }

void PictureSearch::ManyFileAddToList_Click()
{
    core::MainState &s = p_.state;
    core::Form1Controls &c = p_.controls;
    p_.busy.BeginBusy(QStringLiteral("ﾌｫﾙﾀﾞを検索中..."), 100);
    // Changed at once, whether or not anything is found.
    s.ListChanged = true;
    const QString start = c.Dir1->path();
    s.Folders = QStringList{start};
    s.FolderCount = 1;

    QElapsedTimer shown;
    const auto onFolder = [&](const QString &folder) {
        if (shown.isValid() && shown.elapsed() < kStatusInterval)
            return;
        shown.start();
        showStatus(c.Label2, QStringLiteral("ﾌｫﾙﾀﾞを検索しています ") + folder);
    };
    const PictureSearchResult result = searchPictures(start, FileNamePattern(c.File1->pattern()),
                                                      c.listModel->room(), onFolder);
    s.FolderCount = static_cast<int16_t>(std::min<qsizetype>(result.folders, 32767));

    showStatus(c.Label2, QStringLiteral("発見したﾌｫﾙﾀﾞをソート中"));
    p_.busy.ProgressBarValueChange(20);
    showStatus(c.Label2, QStringLiteral("画像ﾌｧｲﾙを探しています"));
    // The file box and the list ignore the program's own changes from here on.
    s.Busy = true;
    const int added = p_.editing.insertAsAdded(result.paths);
    s.ActivePane = 2;
    p_.busy.ProgressBarValueChange(100);

    // The browser ends where the search began, listed afresh, with no file chosen.
    c.Dir1->setPath(start);
    c.File1->setPath(c.Dir1->path());
    c.File1->clearSelection();
    s.Folders = QStringList{QString()};

    QString done = QStringLiteral("検索を終了しました。");
    if (result.unholdable > 0)
        done += QStringLiteral(
                        "改行を含む名前など、ﾘｽﾄに書けない %1 個のﾌｧｲﾙは追加しませんでした。")
                        .arg(result.unholdable);
    c.Label2->setText(done);
    p_.busy.EndBusy();
    if (added < result.found)
        tellListFull(result.found, added);
}

void PictureSearch::tellListFull(qsizetype found, int added)
{
    const QString limit = QStringLiteral("壁紙ﾘｽﾄに入れられるのは %1 個までです。")
                                  .arg(WallpaperListModel::kMaxEntries);
    const QString result = added > 0
            ? QStringLiteral("見つかった %1 個のうち %2 個だけを追加しました。")
                      .arg(found)
                      .arg(added)
            : QStringLiteral("ﾘｽﾄがいっぱいのため、見つかった %1 個のどれも追加しませんでした。")
                      .arg(found);
    p_.controls.dialogs->warning(p_.controls.Form1, QStringLiteral("Kaleidon - 検索してﾘｽﾄに追加"),
                                 limit + result);
}

} // namespace list
