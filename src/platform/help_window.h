#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QWidget;

namespace platform {

inline constexpr int HELP_QUIT = 2;
inline constexpr int HELP_CONTENTS = 3;
inline constexpr int HELP_FINDER = 11;

// The help window that stands in for the system's help: the program's HTML help
// file beside a topic finder. HELP_CONTENTS shows the file at its contents,
// HELP_FINDER puts the keyboard in the finder, whose list keeps the topics (the
// file's second-level headings) whose title or text holds the typed words;
// choosing one shows it. HELP_QUIT closes the window.
class HelpWindow
{
public:
    HelpWindow();
    ~HelpWindow();

    // Stands in for WinHelpA: carries out the command on the help file; false when the
    // file cannot be shown.
    bool WinHelpA(QWidget *owner, const QString &helpFile, int command);
    bool isOpen() const;

    // The finder: the words looked for, the topics found, and one chosen.
    void find(const QString &words);
    QStringList foundTopics() const;
    void showTopic(int row);
    // The anchor the help window shows last ("" at the file's top).
    QString shownAnchor() const { return shownAnchor_; }
    QWidget *window() const { return window_.get(); }

private:
    struct Topic
    {
        QString title;
        QString anchor;
        QString text;
    };

    void build(QWidget *owner);
    void readTopics();

    std::unique_ptr<QWidget> window_;
    QLineEdit *search_ = nullptr;
    QListWidget *topics_ = nullptr;
    QTextBrowser *browser_ = nullptr;
    QList<Topic> allTopics_;
    QList<int> shownTopics_;
    QString file_;
    QString shownAnchor_;
};

} // namespace platform
