#include "platform/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

HelpWindow::HelpWindow() = default;
HelpWindow::~HelpWindow() = default;

bool HelpWindow::isOpen() const
{
    return browser_ && browser_->isVisible();
}

bool HelpWindow::WinHelpA(QWidget *owner, const QString &helpFile, int command)
{
    if (command == HELP_QUIT) {
        browser_.reset();
        return true;
    }
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable())
        return false;
    if (!browser_) {
        browser_ = std::make_unique<QTextBrowser>();
        browser_->setObjectName(QStringLiteral("HelpWindow"));
        browser_->setWindowTitle(QStringLiteral("Kaleidon ヘルプ"));
        browser_->resize(640, 520);
        if (owner)
            browser_->setWindowIcon(owner->windowIcon());
    }
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (command == HELP_FINDER)
        url.setFragment(QStringLiteral("search"));
    browser_->setSource(url, QTextDocument::HtmlResource);
    browser_->show();
    browser_->raise();
    return true;
}

} // namespace platform
