// Times the recursive picture search on a tree of 50000 files in 2000 folders beside
// `find DIR -iname '*.jpg'` on the same tree in the same run (warm caches for both):
// the search alone, and the whole command from the button of the real main window (the
// 30000 pictures added to the list). Prints; asserts nothing.
// Usage: bench_picture_search [folder to build the tree in]
#include "bench_support.h"
#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/picture_search_walk.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "window/form1.h"
#include "window/form1_controls.h"

#include <QApplication>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <cstdio>

namespace {

constexpr bench::TreeShape kTree{40, 50, 25}; // 2000 folders of 15 pictures and 10 others
constexpr int kRounds = 7;

QString fileName(int, int, int i)
{
    const char *others[] = {"txt", "png", "gif", "db", "xml"};
    return i < 15 ? QStringLiteral("IMG_%1.%2").arg(i).arg(i % 3 ? "jpg" : "JPG")
                  : QStringLiteral("note_%1.%2").arg(i).arg(others[i % 5]);
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    QApplication app(argc, argv);

    const bench::TemporaryTree tree(argc, argv, kTree, fileName);
    if (!tree.isValid())
        return 1;
    const QString root = tree.root();

    qsizetype findCount = 0;
    const auto runFind = [&] {
        QProcess find;
        find.start(QStringLiteral("find"),
                   {root, QStringLiteral("-iname"), QStringLiteral("*.jpg")});
        find.waitForFinished(-1);
        findCount = find.readAllStandardOutput().count('\n');
    };
    qsizetype searchCount = 0;
    const list::FileNamePattern jpg(QStringLiteral("*.jpg"));
    const auto runSearch = [&] {
        searchCount = list::searchPictures(root, jpg, 1 << 30).paths.size();
    };
    // Warm the caches for both.
    runFind();
    runSearch();

    window::Form1 form;
    form.dialogs().setUnattended(true);
    window::Form1Controls &c = form.controls();
    form.show();
    c.Frame1->show();
    form.resize(1000, 700);
    // The pattern box is tied to the file box at start-up, which this run leaves out.
    c.File1->setPattern(QStringLiteral("*.jpg"));
    c.Dir1->setPath(root);
    QCoreApplication::processEvents();

    std::printf("tree: %d folders, %d files; fastest and median of %d rounds, ms\n",
                kTree.folderCount(), kTree.fileCount(), kRounds);
    const bench::Figures find = bench::timeRounds(
                                        kRounds, [] {}, runFind)
                                        .alone;
    const bench::Figures search = bench::timeRounds(
                                          kRounds, [] {}, runSearch)
                                          .alone;
    const bench::Figures command
            = bench::timeRounds(
                      kRounds, [&] { c.listModel->clear(); }, [&] { c.Command7->click(); })
                      .alone;
    const qsizetype added = c.listModel->rowCount();
    std::printf("%-44s %8.1f %8.1f  (%lld found)\n", "find DIR -iname '*.jpg'", find.fastest,
                find.median, static_cast<long long>(findCount));
    std::printf("%-44s %8.1f %8.1f  (%lld found) %.2fx find\n", "search (searchPictures)",
                search.fastest, search.median, static_cast<long long>(searchCount),
                search.fastest / find.fastest);
    std::printf("%-44s %8.1f %8.1f  (%lld added) %.2fx find\n", "command (Command7, list filled)",
                command.fastest, command.median, static_cast<long long>(added),
                command.fastest / find.fastest);
    return 0;
}
