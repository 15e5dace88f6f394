// Times sorting a full list of 32767 entries by each key from the list menu of the real
// main window (its list view shown), the whole list and half of it selected, and the
// order alone. The entries share few folders, names and extensions, so most keys tie.
// Prints; asserts nothing.
#include "bench_support.h"
#include "core/main_state.h"
#include "list/list_sort_order.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "window/form1.h"
#include "window/form1_controls.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int kEntries = list::WallpaperListModel::kMaxEntries;
constexpr int kRounds = 7;

QStringList shuffledList()
{
    const QStringList extensions{"jpg", "JPG", "png", "gif", "Jpeg", "bmp"};
    std::mt19937 random(7);
    QStringList texts;
    texts.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const auto pick = [&](int n) {
            return static_cast<int>(random() % n);
        };
        texts << QStringLiteral("　 全体 このまま  /home/user/ピクチャ/壁紙/フォルダ%1/%2_%3.%4")
                         .arg(pick(200))
                         .arg(pick(2) ? QStringLiteral("Picture") : QStringLiteral("photo"))
                         .arg(pick(3000))
                         .arg(extensions[pick(extensions.size())]);
    }
    return texts;
}

// Prints the fastest and the median round, for the command alone and with the repaint
// after it.
void time(const char *what, const std::function<void()> &setup,
          const std::function<void()> &command)
{
    const bench::Timing t = bench::timeRounds(kRounds, setup, command);
    std::printf("%-40s %8.1f %8.1f %8.1f %8.1f\n", what, t.alone.fastest, t.alone.median,
                t.painted.fastest, t.painted.median);
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    QApplication app(argc, argv);

    window::Form1 form;
    form.dialogs().setUnattended(true);
    window::Form1Controls &c = form.controls();
    form.show();
    c.Frame1->show();
    form.resize(1000, 700);
    QCoreApplication::processEvents();

    const QStringList texts = shuffledList();
    const auto fresh = [&](bool half) {
        c.listModel->setTexts(texts);
        if (half) {
            QItemSelection every;
            for (int row = 0; row < kEntries; row += 2)
                every.select(c.listModel->index(row), c.listModel->index(row));
            c.listSelection->select(every, QItemSelectionModel::Select);
        }
    };

    std::printf("%d entries, fastest and median of %d rounds, ms (target < 1000 each)\n", kEntries,
                kRounds);
    std::printf("%-40s %8s %8s %8s %8s\n", "sort", "fastest", "median", "+paint", "median");
    const std::pair<const char *, QAction *> entries[]
            = {{"by folder (フォルダで)", c.ListSortDirectory},
               {"by file name (ファイル名で)", c.ListSortFilename},
               {"by extension (拡張子で)", c.ListSortExtention}};
    for (const auto &[what, action] : entries) {
        time(
                what, [&] { fresh(false); }, [action] { action->trigger(); });
        if (!form.state().ListChanged)
            std::fprintf(stderr, "%s moved nothing\n", what);
    }
    for (const auto &[what, action] : entries) {
        const QString label = QString::fromUtf8(what) + QStringLiteral(", every other selected");
        time(
                label.toUtf8().constData(), [&] { fresh(true); }, [action] { action->trigger(); });
    }
    for (const list::SortKey key :
         {list::SortKey::Folder, list::SortKey::FileName, list::SortKey::Extension}) {
        QStringList keys;
        for (const QString &text : texts)
            keys << list::sortKey(text, key);
        const QString label = QStringLiteral("order alone, key mode %1").arg(int(key));
        time(
                label.toUtf8().constData(), [] {}, [&keys] { list::exchangeSortOrder(keys); });
    }
    return 0;
}
