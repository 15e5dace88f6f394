#include "list/picture_search.h"

#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/list_editing.h"
#include "list/list_full_text.h"
#include "list/picture_search_walk.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "shell/busy_flag.h"
#include "shell/busy_indicator.h"
#include "shell/label_text.h"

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
    shell::setLabelText(*label, text);
    QCoreApplication::processEvents();
}

} // namespace

PictureSearch::PictureSearch(Parts parts) : p_(parts) { }

void PictureSearch::ManyFileAddToList_Click()
{
    run({{}, {p_.controls.Dir1->path()}, 0, {}}, true);
}

void PictureSearch::searchAndAdd(const Offer &offer)
{
    run(offer, false);
}

void PictureSearch::run(const Offer &offer, bool browserBack)
{
    core::MainState &s = p_.state;
    Controls &c = p_.controls;
    p_.busy.BeginBusy(QStringLiteral("ﾌｫﾙﾀﾞを検索中..."), 100);
    // Changed at once, whether or not anything is found.
    s.ListChanged = true;

    QElapsedTimer shown;
    const auto onFolder = [&](const QString &folder) {
        if (shown.isValid() && shown.elapsed() < kStatusInterval)
            return;
        shown.start();
        showStatus(c.Label2, QStringLiteral("ﾌｫﾙﾀﾞを検索しています ") + folder);
    };
    QStringList paths = offer.files;
    qsizetype found = offer.files.size();
    qsizetype unholdable = offer.unholdable;
    qsizetype unopened = 0;
    const FileNamePattern pattern(c.File1->pattern());
    for (const QString &start : offer.folders) {
        const qsizetype room = std::max<qsizetype>(c.listModel->room() - paths.size(), 0);
        const PictureSearchResult result = searchPictures(start, pattern, room, onFolder);
        paths += result.paths;
        found += result.found;
        unholdable += result.unholdable;
        unopened += result.unopened;
    }

    showStatus(c.Label2, QStringLiteral("発見したﾌｫﾙﾀﾞをソート中"));
    p_.busy.ProgressBarValueChange(20);
    showStatus(c.Label2, QStringLiteral("画像ﾌｧｲﾙを探しています"));
    // The file box and the list ignore the program's own changes from here on.
    shell::setBusy(s, true);
    const int added = p_.editing.insertAsAdded(paths);
    p_.busy.ProgressBarValueChange(100);

    if (browserBack) {
        s.ActivePane = core::ActivePaneCode::FileBox;
        const QString start = offer.folders.constFirst();
        c.Dir1->setPath(start);
        c.File1->setPath(c.Dir1->path());
        c.File1->clearSelection();
    }

    shell::setLabelText(*c.Label2,
                        QStringLiteral("検索を終了しました。") + unholdableFilesText(unholdable)
                                + unopenedFoldersText(unopened) + offer.closing);
    p_.busy.EndBusy();
    if (added < found)
        p_.controls.dialogs->warning(p_.controls.Form1,
                                     QStringLiteral("Kaleidon - 検索してﾘｽﾄに追加"),
                                     listFullText(OfferedBy::Search, found, added));
}

} // namespace list
