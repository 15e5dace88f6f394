// Times the list editing commands on a full list of 32767 entries, through the real
// main window (its list view shown, its handlers wired). Each figure is the command
// itself, then the command with the repaint that follows it. Prints; asserts nothing.
#include "list/list_editing.h"

#include "bench_support.h"
#include "core/main_state.h"
#include "list/list_moving.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "window/form1.h"
#include "window/form1_controls.h"

#include <QApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <cstdio>
#include <functional>

namespace {

constexpr int kEntries = list::WallpaperListModel::kMaxEntries;

QStringList fullList(QChar slot)
{
    QStringList texts;
    texts.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        texts << QString(slot)
                        + QStringLiteral(" 全体 このまま  "
                                         "/home/user/ピクチャ/壁紙/フォルダ%1/picture_%2.jpg")
                                  .arg(i % 97)
                                  .arg(i);
    return texts;
}

// Selects the rows for which chosen(row) holds, in one selection.
void selectWhere(window::Form1Controls &c, const std::function<bool(int)> &chosen)
{
    c.listSelection->clearSelection();
    QItemSelection selection;
    for (int row = 0; row < kEntries; ++row) {
        if (!chosen(row))
            continue;
        int last = row;
        while (last + 1 < kEntries && chosen(last + 1))
            ++last;
        selection.select(c.listModel->index(row), c.listModel->index(last));
        row = last;
    }
    c.listSelection->select(selection, QItemSelectionModel::Select);
    QCoreApplication::processEvents();
}

int selectedCount(window::Form1Controls &c)
{
    int count = 0;
    for (const QItemSelectionRange &range : c.listSelection->selection())
        count += range.height();
    return count;
}

constexpr int kRounds = 7;

// Prints the fastest and the median round, for the command alone and with the repaint
// after it, and the target.
void time(const char *what, const char *target, const std::function<void()> &setup,
          const std::function<void()> &command)
{
    const bench::Timing t = bench::timeRounds(kRounds, setup, command);
    std::printf("%-44s %7.1f %7.1f %9.1f %7.1f %7s\n", what, t.alone.fastest, t.alone.median,
                t.painted.fastest, t.painted.median, target);
}

// Scattered but reproducible: a multiplicative walk over the rows.
bool scattered(int row, int share)
{
    return (static_cast<long long>(row) * 7919) % kEntries < share;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    QApplication app(argc, argv);

    window::Form1 form;
    // A message box would stop the run.
    form.dialogs().setUnattended(true);
    window::Form1Controls &c = form.controls();
    core::MainState &s = form.state();
    list::ListEditing &editing = form.listEditing();
    list::ListMoving &moving = form.listMoving();
    form.show();
    c.Frame1->show();
    form.resize(1000, 700);
    QCoreApplication::processEvents();

    std::printf("%d entries, fastest and median of %d rounds, ms\n", kEntries, kRounds);
    std::printf("%-44s %7s %7s %9s %7s %7s\n", "command", "fastest", "median", "+paint", "median",
                "target");

    const QStringList unmarked = fullList(QChar(0x3000));
    const QStringList starred = fullList(QChar(0x2606));
    const auto fresh = [&](const QStringList &texts, const std::function<bool(int)> &chosen) {
        c.listModel->setTexts(texts);
        selectWhere(c, chosen);
        s.ActivePane = core::ActivePaneCode::List;
        s.LastCommand = core::LastCommandCode::Ended;
    };
    const auto none = [](int) {
        return false;
    };
    const auto scattered16000 = [](int row) {
        return scattered(row, 16000);
    };
    const auto third10000 = [](int row) {
        return row % 3 == 1 && row < 30000;
    };

    time(
            "select all (nothing selected)", "< 50", [&] { fresh(unmarked, none); },
            [&] { editing.AllSelectOfList_Click(); });
    time(
            "select all (16000 scattered selected)", "< 50",
            [&] { fresh(unmarked, scattered16000); }, [&] { editing.AllSelectOfList_Click(); });
    time(
            "delete 16000 scattered selected", "< 200", [&] { fresh(unmarked, scattered16000); },
            [&] { editing.Command2_Click(); });
    if (c.listModel->rowCount() != kEntries - 16000)
        std::fprintf(stderr, "%d entries left after the delete\n", c.listModel->rowCount());
    time(
            "move down, 10000 selected", "< 100", [&] { fresh(unmarked, third10000); },
            [&] { moving.Command5_Click(1); });
    time(
            "move up, 10000 selected", "< 100", [&] { fresh(unmarked, third10000); },
            [&] { moving.Command5_Click(0); });
    if (selectedCount(c) != 10000)
        std::fprintf(stderr, "%d selected after the move\n", selectedCount(c));
    time(
            "clear all stars", "< 50", [&] { fresh(starred, none); },
            [&] { editing.AllClearStarOfList_Click(); });
    time(
            "star, 10000 selected", "", [&] { fresh(unmarked, third10000); },
            [&] { editing.Command8_Click(); });
    time(
            "mode 中央, 10000 selected", "", [&] { fresh(unmarked, third10000); },
            [&] { editing.Option1_Click(1); });
    time(
            "deselect all (16000 scattered)", "", [&] { fresh(unmarked, scattered16000); },
            [&] { editing.AllClearSelectOfList_Click(); });
    time(
            "Escape (16000 scattered, all starred)", "", [&] { fresh(starred, scattered16000); },
            [&] { editing.Form_KeyDown(Qt::Key_Escape); });
    time(
            "remove all", "", [&] { fresh(unmarked, none); },
            [&] { editing.AllRemoveOfList_Click(); });
    return 0;
}
