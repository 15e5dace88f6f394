#include "qp/qp_viewer.h"

#include "platform/program_start.h"
#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace qp {

using platform::DdeOutcome;

Viewer::Viewer() : server_(QStringLiteral("QP"), QStringLiteral("System"))
{
    server_.setExecuteHandler([this](const QString &commands) { return execute(commands); });
    server_.setItemProvider([this](const QString &item) -> std::optional<QString> {
        if (item.compare(QLatin1String("WindowRect"), Qt::CaseInsensitive) == 0)
            return window_.rectangleText();
        return std::nullopt;
    });
    window_.setRestoredHandler([this] {
        QString error;
        if (!showWhenVisible(&error))
            std::fprintf(stderr, "qp: %s\n", qPrintable(error));
    });
}

bool Viewer::serve(QString *error)
{
    return server_.listen(error);
}

void Viewer::showWindow(int windowStyle)
{
    if (windowStyle == platform::SW_SHOWMINNOACTIVE) {
        window_.setAttribute(Qt::WA_ShowWithoutActivating);
        platform::showIconic(window_);
    } else {
        window_.show();
    }
}

DdeOutcome Viewer::execute(const QString &commands)
{
    QString error;
    const auto parsed = parseCommands(commands, &error);
    if (!parsed)
        return DdeOutcome::failure(error);
    for (const Command &command : *parsed) {
        DdeOutcome outcome = run(command);
        if (!outcome.ok)
            return outcome;
    }
    return DdeOutcome::success();
}

DdeOutcome Viewer::open(const QString &path, Rotation rotation)
{
    // The old picture goes before the new one is decoded, to keep the peak low.
    picture_ = OpenPicture();
    window_.clearPicture();
    inWindow_ = false;
    QString error;
    if (!picture_.open(path, rotation, &error))
        return DdeOutcome::failure(error);
    window_.setWindowTitle(QFileInfo(path).fileName());
    if (!showWhenVisible(&error))
        return DdeOutcome::failure(error);
    return DdeOutcome::success();
}

bool Viewer::showWhenVisible(QString *error)
{
    if (inWindow_ || !picture_.isOpen() || !window_.isVisible() || window_.isMinimized())
        return true;
    const QImage shown = picture_.shown(error);
    if (shown.isNull())
        return false;
    window_.showPicture(shown, QFileInfo(picture_.path()).fileName());
    inWindow_ = true;
    return true;
}

DdeOutcome Viewer::run(const Command &command)
{
    switch (command.verb) {
    case Command::Verb::IconQP:
        if (command.iconic) {
            platform::showIconic(window_);
        } else {
            window_.showNormal();
            window_.raise();
            window_.activateWindow();
        }
        return DdeOutcome::success();
    case Command::Verb::FileOpenEx:
    case Command::Verb::FileOpen:
        return open(command.path, command.rotation);
    case Command::Verb::FileSaveEx: {
        QString error;
        if (!picture_.save(command.path, &error))
            return DdeOutcome::failure(error);
        return DdeOutcome::success();
    }
    case Command::Verb::ExitQP:
        // No new conversation reaches a viewer that is leaving; the answer still goes
        // out before the event loop ends.
        server_.stopListening();
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return DdeOutcome::success();
    }
    return DdeOutcome::failure(QStringLiteral("unknown command"));
}

} // namespace qp
