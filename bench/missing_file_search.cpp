// Times the missing-file wizard's search on a tree of 20000 files in 2000 folders beside
// `find DIR -type f` on the same tree (warm caches for both): collecting the files of
// the missing names, matching them through the first-letter index, and the whole search
// from the button "サブフォルダを検索" of the real wizard over a list of 5000 missing
// entries; also the check itself over that list. Prints; asserts nothing.
// Usage: bench_missing_file_search [folder to build the tree in]
#include "tools/missing_file_search.h"

#include "bench_support.h"
#include "list/dir_list_box.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "tools/form5.h"
#include "tools/missing_file_collect.h"
#include "window/form1.h"
#include "window/form1_controls.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr bench::TreeShape kTree{40, 50, 10}; // 2000 folders holding 20000 files
constexpr int kMissing = 5000; // list entries, every other one found
constexpr int kRounds = 5;

QString fileName(int top, int sub, int i)
{
    static const char *const stems[] = {"Sea", "sky", "Hana", "yama", "写真", "2024_", "kawa"};
    return QStringLiteral("%1%2_%3_%4.%5")
            .arg(QString::fromUtf8(stems[(top + sub + i) % 7]))
            .arg(top)
            .arg(sub)
            .arg(i)
            .arg(i % 2 ? "jpg" : "JPG");
}

// Entries of the old platform: half name files of the tree (other case), half gone.
QStringList missingEntries()
{
    QStringList entries;
    for (int n = 0; n < kMissing; ++n) {
        const int top = n % kTree.topFolders;
        const int sub = (n / kTree.topFolders) % kTree.subFolders;
        const QString name = n % 2 ? fileName(top, sub, n % kTree.filesPerFolder).toUpper()
                                   : QStringLiteral("gone_%1.jpg").arg(n);
        entries.append(list::composeEntry(list::EntryMode::Tile, list::EntryRotation::None,
                                          QStringLiteral("C:\\OLD\\") + name));
    }
    return entries;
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
    const QStringList entries = missingEntries();
    QStringList rowNames;
    for (const QString &entry : entries)
        rowNames.append(tools::missingFileName(list::entryPath(entry)));

    qsizetype findCount = 0;
    const auto runFind = [&] {
        QProcess find;
        find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
        find.waitForFinished(-1);
        findCount = find.readAllStandardOutput().count('\n');
    };
    tools::CollectedFiles files;
    const auto runCollect = [&] {
        files = tools::collectNamedFiles(root, true, rowNames, {}, {});
    };
    qsizetype matched = 0;
    const auto runMatch = [&] {
        tools::CandidateStore store;
        store.reset(rowNames.size());
        QList<bool> found;
        matched = tools::matchMissingNames(rowNames, files.names, files.paths, store, found);
    };
    runFind();
    runCollect();

    window::Form1 form;
    form.dialogs().setScripted(true);
    window::Form1Controls &c = form.controls();
    QString result;
    double wizardMs = 0;
    const auto runWizard = [&] {
        c.listModel->setTexts(entries);
        form.dialogs().setNextDialogAction([&](QDialog &dialog) {
            dialog.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
            dialog.findChild<list::DirListBox *>(QStringLiteral("Dir1"))->setPath(root);
            QElapsedTimer timer;
            timer.start();
            dialog.findChild<QPushButton *>(QStringLiteral("Command7"))->click();
            wizardMs = timer.nsecsElapsed() / 1e6;
            result = dialog.findChild<QLabel *>(QStringLiteral("Label5"))->text();
            dialog.reject();
        });
        c.ListFileCheck->trigger();
    };
    std::vector<double> wizard;
    QElapsedTimer whole;
    std::vector<double> check;
    for (int round = 0; round < kRounds; ++round) {
        whole.start();
        runWizard();
        check.push_back(whole.nsecsElapsed() / 1e6 - wizardMs);
        wizard.push_back(wizardMs);
    }
    std::sort(wizard.begin(), wizard.end());
    std::sort(check.begin(), check.end());

    std::printf("tree: %d folders, %d files; %d missing entries; fastest and median of %d "
                "rounds, ms\n",
                kTree.folderCount(), kTree.fileCount(), kMissing, kRounds);
    const bench::Figures find = bench::timeRounds(
                                        kRounds, [] {}, runFind)
                                        .alone;
    const bench::Figures collect = bench::timeRounds(
                                           kRounds, [] {}, runCollect)
                                           .alone;
    const bench::Figures match = bench::timeRounds(
                                         kRounds, [] {}, runMatch)
                                         .alone;
    std::printf("%-46s %8.1f %8.1f  (%lld files)\n", "find DIR -type f", find.fastest, find.median,
                static_cast<long long>(findCount));
    std::printf("%-46s %8.1f %8.1f  (%lld kept) %.2fx find\n", "collect (collectNamedFiles)",
                collect.fastest, collect.median, static_cast<long long>(files.paths.size()),
                collect.fastest / find.fastest);
    std::printf("%-46s %8.1f %8.1f  (%lld rows found)\n", "match (first-letter index)",
                match.fastest, match.median, static_cast<long long>(matched));
    std::printf("%-46s %8.1f %8.1f  %.2fx find\n", "wizard search (Command7, labels and bar)",
                wizard.front(), wizard[kRounds / 2], wizard.front() / find.fastest);
    std::printf("%-46s %8.1f %8.1f\n", "check (ListFileCheck, wizard opening included)",
                check.front(), check[kRounds / 2]);
    std::printf("result: %s\n", qPrintable(QString(result).replace(u'\n', u' ')));
    return 0;
}
