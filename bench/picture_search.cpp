// Times the recursive picture search on a tree of 50000 files in 2000 folders beside
// `find DIR -iname '*.jpg'` on the same tree in the same run (warm caches for both):
// the search alone, and the whole command from the button of the real main window (the
// 30000 pictures added to the list). Prints; asserts nothing.
// Usage: bench_picture_search [folder to build the tree in]
#include "core/form1_controls.h"
#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/picture_search_walk.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTopFolders = 40;
constexpr int kSubFolders = 50; // 40 x 50 = 2000 folders holding files
constexpr int kFilesPerFolder = 25; // 15 pictures, 10 others: 50000 files
constexpr int kRounds = 7;

bool buildTree(const QString &root)
{
    const char *others[] = {"txt", "png", "gif", "db", "xml"};
    for (int top = 0; top < kTopFolders; ++top) {
        for (int sub = 0; sub < kSubFolders; ++sub) {
            const QString folder
                    = QStringLiteral("%1/album %2/roll_%3").arg(root).arg(top).arg(sub);
            if (!QDir().mkpath(folder))
                return false;
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const QString name = i < 15
                        ? QStringLiteral("IMG_%1.%2").arg(i).arg(i % 3 ? "jpg" : "JPG")
                        : QStringLiteral("note_%1.%2").arg(i).arg(others[i % 5]);
                QFile file(folder + u'/' + name);
                if (!file.open(QIODevice::WriteOnly))
                    return false;
            }
        }
    }
    return true;
}

struct Figures
{
    double fastest;
    double median;
};

Figures time(const std::function<void()> &setup, const std::function<void()> &command)
{
    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
        setup();
        QElapsedTimer timer;
        timer.start();
        command();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[kRounds / 2]};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, home.path().toLocal8Bit());
    QApplication app(argc, argv);

    QTemporaryDir treeHolder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                             + QStringLiteral("/tree-XXXXXX")
                                      : QDir::tempPath() + QStringLiteral("/tree-XXXXXX"));
    const QString root = treeHolder.path();
    if (!treeHolder.isValid() || !buildTree(root)) {
        std::fprintf(stderr, "cannot build the tree in %s\n", qPrintable(root));
        return 1;
    }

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
    core::Form1Controls &c = form.controls();
    form.show();
    c.Frame1->show();
    form.resize(1000, 700);
    // The pattern box is tied to the file box at start-up, which this run leaves out.
    c.File1->setPattern(QStringLiteral("*.jpg"));
    c.Dir1->setPath(root);
    QCoreApplication::processEvents();

    std::printf("tree: %d folders, %d files; fastest and median of %d rounds, ms\n",
                kTopFolders * kSubFolders + kTopFolders + 1,
                kTopFolders * kSubFolders * kFilesPerFolder, kRounds);
    const Figures find = time([] {}, runFind);
    const Figures search = time([] {}, runSearch);
    const Figures command = time([&] { c.listModel->clear(); }, [&] { c.Command7->click(); });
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
