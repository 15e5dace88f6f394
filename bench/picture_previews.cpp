// What a preview costs: the window's share of a hover on a full list of 32767 entries
// (no file is read there, so it stays the same on a slow disk), and the workers' rate of
// making thumbnails of real pictures and of finding them again in the cache. Prints;
// asserts nothing.
#include "bench_support.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/thumbnail_names.h"
#include "platform/thumbnail_provider.h"
#include "window/form1.h"
#include "window/form1_controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QListView>
#include <QSet>
#include <QTemporaryDir>
#include <QToolTip>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntries = list::WallpaperListModel::kMaxEntries;
constexpr int kPictures = 200;

// Pictures of a camera's size, each a little different.
QStringList makePictures(const QString &folder)
{
    QStringList paths;
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int i = 0; i < kPictures; ++i) {
        picture.fill(QColor::fromHsv(i * 7 % 360, 160, 200));
        const QString path = QStringLiteral("%1/写真_%2.jpg").arg(folder).arg(i);
        if (!picture.save(path, "jpeg", 85))
            return {};
        paths << path;
    }
    return paths;
}

// Seconds for a provider to know every picture, asked a few at a time.
double knowAll(const QStringList &pictures)
{
    platform::ThumbnailProvider provider(
            platform::thumbnailFolders(platform::thumbnailCacheHome()));
    QSet<QString> known;
    QObject::connect(&provider, &platform::ThumbnailProvider::ready,
                     [&](const QString &path, const QImage &) { known.insert(path); });
    QElapsedTimer timer;
    timer.start();
    qsizetype next = 0;
    while (known.size() < pictures.size()) {
        // Never more waiting than the provider keeps.
        while (next < pictures.size() && next - known.size() < 8)
            provider.thumbnail(pictures[next++]);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    if (!home.isValid())
        return 1;
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QStringList pictures = makePictures(folder.path());
    if (pictures.isEmpty()) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }

    window::Form1 form;
    form.dialogs().setUnattended(true);
    window::Form1Controls &c = form.controls();
    form.show();
    c.Frame1->show();
    form.resize(1000, 700);
    QStringList texts;
    texts.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        texts << QStringLiteral("　 全体 このまま  ") + pictures[i % kPictures];
    c.listModel->setTexts(texts);
    QCoreApplication::processEvents();

    // The mouse resting on each entry in turn, the list scrolled to it.
    QListView *view = c.List1;
    std::vector<qint64> hovers;
    hovers.reserve(kEntries);
    for (int row = 0; row < kEntries; ++row) {
        const QModelIndex index = c.listModel->index(row);
        view->scrollTo(index, QAbstractItemView::PositionAtTop);
        const QPoint at = view->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(view->viewport(), &help);
        hovers.push_back(timer.nsecsElapsed());
        if (row % 64 == 0)
            QCoreApplication::processEvents();
    }
    QToolTip::hideText();
    std::sort(hovers.begin(), hovers.end());
    std::printf("hover on the window's thread, %d entries of %d pictures, microseconds\n", kEntries,
                kPictures);
    std::printf("  median %8.1f\n  99%%    %8.1f\n  most   %8.1f\n",
                static_cast<double>(hovers[hovers.size() / 2]) / 1e3,
                static_cast<double>(hovers[hovers.size() * 99 / 100]) / 1e3,
                static_cast<double>(hovers.back()) / 1e3);

    // A fresh cache home, then the same pictures found there.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    const double made = knowAll(pictures);
    const double found = knowAll(pictures);
    std::printf("thumbnails of %d pictures of 1920x1080, on worker threads\n", kPictures);
    std::printf("  made and written %7.1f a second\n", kPictures / made);
    std::printf("  found in cache   %7.1f a second\n", kPictures / found);
    return 0;
}
