// qp: the image viewer. "qp /DDE" serves commands over DDE; "qp FILE" shows a picture.
#include "platform/program_start.h"
#include "platform/ready_signal.h"
#include "qp/qp_viewer.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qp"));
    qp::Viewer viewer;
    bool dde = false;
    QString file;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument.compare(QLatin1String("/DDE"), Qt::CaseInsensitive) == 0)
            dde = true;
        else if (file.isEmpty())
            file = argument;
    }
    if (dde) {
        QString error;
        if (!viewer.serve(&error)) {
            std::fprintf(stderr, "qp: %s\n", qPrintable(error));
            return 1;
        }
        // Commands that come from now on wait in the socket's queue until the loop runs.
        platform::sayReady();
    }
    if (!file.isEmpty()) {
        const platform::DdeOutcome opened = viewer.open(file, qp::Rotation::None);
        if (!opened.ok) {
            std::fprintf(stderr, "qp: %s\n", qPrintable(opened.reason));
            if (!dde)
                return 1;
        }
    }
    if (dde)
        viewer.showWindowSoon(platform::startedWindowStyle());
    else
        viewer.showWindow(platform::startedWindowStyle());
    return app.exec();
}
