// Times reading and writing wallpaper list files of growing size through the real
// list model, selection model and list view. Prints figures; asserts nothing.
#include "list/list_file.h"

#include "core/main_state.h"
#include "list/list_font.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "shell/busy_indicator.h"
#include "shell/remove_menu.h"
#include "window/form1_controls.h"
#include "window/subsystem_controls.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

QByteArray listFileBytes(int entries)
{
    static const char *const letters[] = {"TN", "CR", "SL", "TL", "CN", "SR"};
    QByteArray bytes = "Kaleidon\r\n";
    for (int i = 0; i < entries; ++i)
        bytes += QStringLiteral("%1 /home/user/ピクチャ/壁紙/フォルダ%2/picture_%3.jpg\r\n")
                         .arg(QLatin1String(letters[i % 6]))
                         .arg(i % 97)
                         .arg(i)
                         .toUtf8();
    return bytes;
}

struct Window
{
    Window()
    {
        form = std::make_unique<QMainWindow>();
        auto *central = new QWidget(form.get());
        form->setCentralWidget(central);
        controls.Form1 = form.get();
        // A message box would stop the run: it goes to standard error instead.
        dialogs.setUnattended(true);
        controls.dialogs = &dialogs;
        controls.List1 = new QListView(central);
        controls.List1->setUniformItemSizes(true);
        controls.List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        controls.List1->setFont(list::listFont());
        controls.listModel = new list::WallpaperListModel(controls.List1);
        controls.List1->setModel(controls.listModel);
        controls.listSelection = controls.List1->selectionModel();
        controls.Label2 = new QLabel(central);
        controls.Image2 = new QFrame(central);
        controls.Shape2 = new QWidget(central);
        for (QAction *&entry : controls.ListFileArray)
            entry = new QAction(form.get());
        for (QAction *&entry : controls.mnuListFileArray)
            entry = new QAction(form.get());
        for (QAction **entry :
             {&controls.mnuCommand2, &controls.mnuTrayHighfun4, &controls.mnuRemoveItemButton})
            *entry = new QAction(form.get());
        state.ProgressWidth = 2175;
        state.ProgressHeight = 255;
        form->resize(640, 480);
        form->show();
        // The first paint of the window is not part of reading.
        QCoreApplication::processEvents();
    }

    platform::Dialogs dialogs;
    std::unique_ptr<QMainWindow> form;
    window::Form1Controls controls;
    core::MainState state;
};

double run(int entries, const QString &folder, double *outputMs)
{
    const QString source = folder + QStringLiteral("/in%1.txt").arg(entries);
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(listFileBytes(entries));
    file.close();

    Window window;
    shell::BusyIndicator busy(window.state, window::busyControls(window.controls));
    shell::RemoveMenu removeMenu(window.state, window::removeMenuEntries(window.controls));
    list::ListFile listFile(window.state, window::listFileControls(window.controls), busy,
                            removeMenu);

    QElapsedTimer timer;
    timer.start();
    listFile.ListInput(source);
    const double inputMs = timer.nsecsElapsed() / 1e6;
    if (window.controls.listModel->rowCount() != entries)
        std::fprintf(stderr, "read %d entries, expected %d\n",
                     window.controls.listModel->rowCount(), entries);

    timer.restart();
    if (!listFile.ListOutput(folder + QStringLiteral("/out%1.txt").arg(entries)))
        std::fprintf(stderr, "writing %d entries failed\n", entries);
    *outputMs = timer.nsecsElapsed() / 1e6;
    return inputMs;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    std::printf("%8s %14s %15s\n", "entries", "ListInput ms", "ListOutput ms");
    for (int entries : {1000, 8000, 32767}) {
        double outputMs = 0;
        const double inputMs = run(entries, folder.path(), &outputMs);
        std::printf("%8d %14.1f %15.1f\n", entries, inputMs, outputMs);
    }
    return 0;
}
