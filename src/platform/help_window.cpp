#include "platform/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

namespace {

// The heading level of a topic.
constexpr int kTopicLevel = 2;

} // namespace

HelpWindow::HelpWindow() = default;
HelpWindow::~HelpWindow() = default;

bool HelpWindow::isOpen() const
{
    return window_ && window_->isVisible();
}

void HelpWindow::build(QWidget *owner)
{
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("HelpWindow"));
    window_->setWindowTitle(QStringLiteral("Kaleidon ヘルプ"));
    window_->setAccessibleName(QStringLiteral("Kaleidon ヘルプ"));
    if (owner) {
        window_->setWindowIcon(owner->windowIcon());
        window_->setFont(owner->font());
    }

    auto *finder = new QWidget;
    auto *label = new QLabel(QStringLiteral("キーワード(&K):"), finder);
    search_ = new QLineEdit(finder);
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setAccessibleName(QStringLiteral("キーワード"));
    search_->setClearButtonEnabled(true);
    label->setBuddy(search_);
    topics_ = new QListWidget(finder);
    topics_->setObjectName(QStringLiteral("HelpTopics"));
    topics_->setAccessibleName(QStringLiteral("トピック"));
    auto *finderLayout = new QVBoxLayout(finder);
    finderLayout->setContentsMargins(0, 0, 0, 0);
    finderLayout->addWidget(label);
    finderLayout->addWidget(search_);
    finderLayout->addWidget(topics_);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(QStringLiteral("ヘルプの本文"));

    auto *splitter = new QSplitter(window_.get());
    splitter->addWidget(finder);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QHBoxLayout(window_.get());
    layout->addWidget(splitter);
    window_->resize(760, 540);

    QObject::connect(search_, &QLineEdit::textChanged, window_.get(),
                     [this](const QString &words) { find(words); });
    QObject::connect(search_, &QLineEdit::returnPressed, window_.get(), [this] {
        if (!shownTopics_.isEmpty())
            showTopic(0);
    });
    QObject::connect(topics_, &QListWidget::itemActivated, window_.get(),
                     [this](QListWidgetItem *item) { showTopic(topics_->row(item)); });
    QObject::connect(topics_, &QListWidget::itemClicked, window_.get(),
                     [this](QListWidgetItem *item) { showTopic(topics_->row(item)); });
    QObject::connect(browser_, &QTextBrowser::sourceChanged, window_.get(),
                     [this](const QUrl &url) { shownAnchor_ = url.fragment(); });
}

bool HelpWindow::WinHelpA(QWidget *owner, const QString &helpFile, int command)
{
    if (command == HELP_QUIT) {
        window_.reset();
        return true;
    }
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable())
        return false;
    if (!window_)
        build(owner);
    const QString path = file.absoluteFilePath();
    if (path != file_) {
        file_ = path;
        browser_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        readTopics();
        find(search_->text());
    }
    if (command == HELP_FINDER) {
        search_->setFocus();
        search_->selectAll();
    } else {
        // The contents stand at the file's top.
        browser_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        browser_->setFocus();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

void HelpWindow::readTopics()
{
    allTopics_.clear();
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == kTopicLevel) {
            QString anchor;
            for (auto it = block.begin(); !it.atEnd() && anchor.isEmpty(); ++it) {
                const QStringList names = it.fragment().charFormat().anchorNames();
                if (!names.isEmpty())
                    anchor = names.first();
            }
            allTopics_.append({block.text().trimmed(), anchor, QString()});
        } else if (!allTopics_.isEmpty()) {
            allTopics_.last().text += block.text() + u'\n';
        }
    }
}

void HelpWindow::find(const QString &words)
{
    if (!window_)
        return;
    // Words are parted by blanks, full-width ones too.
    const QStringList wanted
            = words.split(QRegularExpression(QStringLiteral("\\s+"),
                                             QRegularExpression::UseUnicodePropertiesOption),
                          Qt::SkipEmptyParts);
    shownTopics_.clear();
    topics_->clear();
    for (int i = 0; i < allTopics_.size(); ++i) {
        const Topic &t = allTopics_[i];
        bool all = true;
        for (const QString &word : wanted)
            all = all
                    && (t.title.contains(word, Qt::CaseInsensitive)
                        || t.text.contains(word, Qt::CaseInsensitive));
        if (all) {
            shownTopics_.append(i);
            topics_->addItem(t.title);
        }
    }
}

QStringList HelpWindow::foundTopics() const
{
    QStringList titles;
    for (int i : shownTopics_)
        titles.append(allTopics_[i].title);
    return titles;
}

void HelpWindow::showTopic(int row)
{
    if (row < 0 || row >= shownTopics_.size())
        return;
    QUrl url = QUrl::fromLocalFile(file_);
    url.setFragment(allTopics_[shownTopics_[row]].anchor);
    browser_->setSource(url, QTextDocument::HtmlResource);
}

} // namespace platform
