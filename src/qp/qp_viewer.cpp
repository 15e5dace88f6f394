#include "qp/qp_viewer.h"

#include "platform/program_start.h"
#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace qp {

using platform::DdeOutcome;

namespace {

// How long after its start a viewer started minimised makes its window: longer than a
// change takes, so one started for a single change has quit by then.
constexpr int kWindowDelayMs = 3000;

} // namespace

Viewer::Viewer() : server_(QStringLiteral("QP"), QStringLiteral("System"))
{
    server_.setExecuteHandler([this](const QString &commands) { return execute(commands); });
    server_.setItemProvider([this](const QString &item) -> std::optional<QString> {
        if (item.compare(QLatin1String("WindowRect"), Qt::CaseInsensitive) == 0)
            return window_ ? window_->rectangleText() : ViewerWindow::unmadeRectangleText();
        return std::nullopt;
    });
}

Viewer::~Viewer() = default;

ViewerWindow &Viewer::window()
{
    if (!window_) {
        window_ = std::make_unique<ViewerWindow>();
        if (picture_.isOpen())
            window_->setWindowTitle(QFileInfo(picture_.path()).fileName());
        window_->setRestoredHandler([this] {
            QString error;
            if (!showWhenVisible(&error))
                std::fprintf(stderr, "qp: %s\n", qPrintable(error));
        });
    }
    return *window_;
}

bool Viewer::serve(QString *error)
{
    return server_.listen(error);
}

void Viewer::showWindow(int windowStyle)
{
    windowComing_ = false;
    if (windowStyle == platform::SW_SHOWMINNOACTIVE) {
        window().setAttribute(Qt::WA_ShowWithoutActivating);
        platform::showIconic(window());
    } else {
        window().show();
    }
}

void Viewer::showWindowSoon(int windowStyle)
{
    if (windowStyle != platform::SW_SHOWMINNOACTIVE) {
        showWindow(windowStyle);
        return;
    }
    windowComing_ = true;
    QTimer::singleShot(kWindowDelayMs, this, [this] {
        // A command may have made and shown it meanwhile.
        if (windowComing_)
            showWindow(platform::SW_SHOWMINNOACTIVE);
    });
}

DdeOutcome Viewer::execute(const QString &commands)
{
    QString error;
    const auto parsed = parseCommands(commands, &error);
    if (!parsed)
        return DdeOutcome::failure(error);
    DdeOutcome outcome = DdeOutcome::success();
    for (const Command &command : *parsed) {
        outcome = run(command);
        if (!outcome.ok)
            break;
    }
    // A hint holds for its own string only.
    hint_ = {};
    picture_.forgetHint();
    return outcome;
}

DdeOutcome Viewer::open(const QString &path, Rotation rotation, const SaveHint &hint)
{
    // The old picture goes before the new one is decoded, to keep the peak low.
    picture_ = OpenPicture();
    if (window_)
        window_->clearPicture();
    inWindow_ = false;
    QString error;
    if (!picture_.open(path, rotation, &error, hint))
        return DdeOutcome::failure(error);
    if (window_)
        window_->setWindowTitle(QFileInfo(path).fileName());
    if (!showWhenVisible(&error))
        return DdeOutcome::failure(error);
    return DdeOutcome::success();
}

bool Viewer::showWhenVisible(QString *error)
{
    if (inWindow_ || !picture_.isOpen() || !window_ || !window_->isVisible()
        || window_->isMinimized())
        return true;
    const QImage shown = picture_.shown(error);
    if (shown.isNull())
        return false;
    window_->showPicture(shown, QFileInfo(picture_.path()).fileName());
    inWindow_ = true;
    return true;
}

DdeOutcome Viewer::run(const Command &command)
{
    switch (command.verb) {
    case Command::Verb::IconQP:
        if (command.iconic) {
            // A window still to come comes minimised: nothing to do now.
            if (!windowComing_)
                platform::showIconic(window());
        } else {
            windowComing_ = false;
            window().showNormal();
            window().raise();
            window().activateWindow();
        }
        return DdeOutcome::success();
    case Command::Verb::FileOpenEx:
    case Command::Verb::FileOpen:
        return open(command.path, command.rotation, hint_);
    case Command::Verb::SaveFor:
        hint_ = command.hint;
        return DdeOutcome::success();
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
