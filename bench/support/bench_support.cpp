#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

PrivateHome::PrivateHome()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home_.path().toLocal8Bit());
}

namespace {

bool buildTree(const QString &root, const TreeShape &shape,
               const std::function<QString(int top, int sub, int i)> &name)
{
    for (int top = 0; top < shape.topFolders; ++top) {
        for (int sub = 0; sub < shape.subFolders; ++sub) {
            const QString folder
                    = QStringLiteral("%1/album %2/roll_%3").arg(root).arg(top).arg(sub);
            if (!QDir().mkpath(folder))
                return false;
            for (int i = 0; i < shape.filesPerFolder; ++i) {
                QFile file(folder + u'/' + name(top, sub, i));
                if (!file.open(QIODevice::WriteOnly))
                    return false;
            }
        }
    }
    return true;
}

QString treeParent(int argc, char **argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
}

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

} // namespace

TemporaryTree::TemporaryTree(int argc, char **argv, const TreeShape &shape,
                             const std::function<QString(int top, int sub, int i)> &name)
    : folder_(treeParent(argc, argv) + QStringLiteral("/tree-XXXXXX"))
{
    built_ = folder_.isValid() && buildTree(folder_.path(), shape, name);
    if (!built_)
        std::fprintf(stderr, "cannot build the tree in %s\n", qPrintable(treeParent(argc, argv)));
}

Timing timeRounds(int rounds, const std::function<void()> &setup,
                  const std::function<void()> &command)
{
    std::vector<double> alone;
    std::vector<double> painted;
    for (int round = 0; round < rounds; ++round) {
        setup();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        command();
        alone.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        painted.push_back(timer.nsecsElapsed() / 1e6);
    }
    return {figures(alone), figures(painted)};
}

} // namespace bench
