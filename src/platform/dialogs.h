#pragma once

#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace platform {

// The one way the program shows message boxes, file dialogs and its own modal
// dialogs: it stands in for the system's message box call and common dialog
// control. Tests queue the answers instead of a user, so nothing waits; during a
// quit by a termination signal nothing is shown and the default is taken.
class Dialogs
{
public:
    // A message box as it was put to the user, with the answer it got.
    struct Box
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
    };

    // A file or folder dialog as it was asked for, with the name it returned.
    struct FileRequest
    {
        QString caption;
        QString folder;
        QString filter;
        QString answer;
        // Added to a typed name that has no suffix (save dialogs).
        QString defaultSuffix;
    };

    // A message box; the button pressed. Without a default button the box's own
    // choice applies (the accepting button of lowest value).
    QMessageBox::StandardButton
    message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    void information(QWidget *parent, const QString &title, const QString &text);
    void warning(QWidget *parent, const QString &title, const QString &text);
    QMessageBox::StandardButton
    question(QWidget *parent, const QString &title, const QString &text,
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // File and folder names chosen by the user; "" when cancelled.
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter);
    // folder may name a file, which the dialog then offers; a name typed without a
    // suffix gets defaultSuffix, and an existing file is replaced only when confirmed.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter, const QString &defaultSuffix = {});
    QString folderName(QWidget *parent, const QString &caption, const QString &folder);

    // Shows one of the program's own dialogs modally; the dialog's result.
    int exec(QDialog &dialog);

    // Run just before and just after every box or dialog the user sees.
    void setBeforeModal(std::function<void()> hook);
    void setAfterModal(std::function<void()> hook);

    // Unattended: nothing is shown; each box's title and text go to standard error
    // and to the status line, and its default button is the answer. File dialogs
    // are cancelled and dialogs rejected.
    void setUnattended(bool unattended);
    bool unattended() const { return unattended_; }
    // Whether a dialog shown now can get an answer: not while unattended, nor while
    // scripted with no dialog action queued (it would be rejected at once).
    bool answersNextDialog() const;
    void setStatusLine(std::function<void(const QString &line)> show);

    // Test seam. Queued answers are taken in order, one per box, file dialog or
    // dialog, and nothing blocks. A scripted seam shows nothing at all: what comes
    // with no queued answer is listed in unanswered() and gets the default (a
    // box), "" (a file dialog) or is rejected (a dialog). While scripted, every box
    // and file dialog is recorded, answered or not.
    void setScripted(bool scripted);
    void setNextAnswer(QMessageBox::StandardButton answer);
    void setNextFileName(const QString &name);
    // The action stands in for the user on the shown dialog: it may set fields and
    // must end it (accept, reject or done).
    void setNextDialogAction(const std::function<void(QDialog &)> &action);
    const QList<Box> &shown() const { return shown_; }
    const QList<FileRequest> &fileRequests() const { return fileRequests_; }
    const QStringList &unanswered() const { return unanswered_; }
    // What was queued and never asked for.
    QStringList unusedAnswers() const;
    void clearRecords();

    // The answer a box gets when nobody chooses.
    static QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton);

private:
    QString fileName(const FileRequest &request, const std::function<QString()> &ask);
    void report(const QString &title, const QString &text) const;
    void runHook(const std::function<void()> &hook) const;

    std::function<void()> beforeModal_;
    std::function<void()> afterModal_;
    std::function<void(const QString &)> statusLine_;
    bool unattended_ = false;
    bool scripted_ = false;
    QQueue<QMessageBox::StandardButton> answers_;
    QQueue<QString> fileNames_;
    QQueue<std::function<void(QDialog &)>> dialogActions_;
    QList<Box> shown_;
    QList<FileRequest> fileRequests_;
    QStringList unanswered_;
};

} // namespace platform
