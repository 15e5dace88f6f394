#include "platform/dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMetaEnum>
#include <QRegularExpression>
#include <cstdio>

namespace platform {

namespace {

QString buttonName(QMessageBox::StandardButton button)
{
    const char *key = QMetaEnum::fromType<QMessageBox::StandardButtons>().valueToKey(button);
    return key ? QString::fromLatin1(key) : QString::number(static_cast<uint>(button));
}

} // namespace

QMessageBox::StandardButton Dialogs::defaultAnswer(QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    if (defaultButton != QMessageBox::NoButton && buttons.testFlag(defaultButton))
        return defaultButton;
    // A box without buttons has an OK button.
    if (buttons == QMessageBox::NoButton)
        return QMessageBox::Ok;
    for (uint bit = QMessageBox::Ok; bit <= QMessageBox::RestoreDefaults; bit <<= 1)
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    return QMessageBox::Ok;
}

QMessageBox::StandardButton Dialogs::message(QWidget *parent, QMessageBox::Icon icon,
                                             const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    Box box{icon, title, text, buttons, defaultButton, QMessageBox::NoButton};
    if (unattended_) {
        report(title, text);
        box.answer = defaultAnswer(buttons, defaultButton);
    } else if (!answers_.isEmpty() || scripted_) {
        runHook(beforeModal_);
        if (!answers_.isEmpty()) {
            box.answer = answers_.dequeue();
        } else {
            unanswered_.append(QStringLiteral("message box \"%1\": %2").arg(title, text));
            box.answer = defaultAnswer(buttons, defaultButton);
        }
        runHook(afterModal_);
    } else {
        QMessageBox shownBox(icon, title, text, buttons, parent);
        if (defaultButton != QMessageBox::NoButton)
            shownBox.setDefaultButton(defaultButton);
        runHook(beforeModal_);
        const int result = shownBox.exec();
        runHook(afterModal_);
        box.answer = result == -1 ? QMessageBox::Cancel
                                  : shownBox.standardButton(shownBox.clickedButton());
    }
    if (scripted_)
        shown_.append(box);
    return box.answer;
}

void Dialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, QMessageBox::Information, title, text);
}

void Dialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    message(parent, QMessageBox::Warning, title, text);
}

QMessageBox::StandardButton Dialogs::question(QWidget *parent, const QString &title,
                                              const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return message(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

QString Dialogs::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter)
{
    return fileName({caption, folder, filter, QString(), QString()},
                    [&] { return QFileDialog::getOpenFileName(parent, caption, folder, filter); });
}

QString Dialogs::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter, const QString &defaultSuffix)
{
    return fileName({caption, folder, filter, QString(), defaultSuffix}, [&] {
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });
}

QString Dialogs::folderName(QWidget *parent, const QString &caption, const QString &folder)
{
    return fileName({caption, folder, QString(), QString(), QString()},
                    [&] { return QFileDialog::getExistingDirectory(parent, caption, folder); });
}

QString Dialogs::fileName(const FileRequest &request, const std::function<QString()> &ask)
{
    FileRequest asked = request;
    if (unattended_) {
        asked.answer.clear();
    } else if (!fileNames_.isEmpty()) {
        runHook(beforeModal_);
        asked.answer = fileNames_.dequeue();
        runHook(afterModal_);
    } else if (scripted_) {
        unanswered_.append(QStringLiteral("file dialog \"%1\"").arg(request.caption));
    } else {
        runHook(beforeModal_);
        asked.answer = ask();
        runHook(afterModal_);
    }
    if (scripted_)
        fileRequests_.append(asked);
    return asked.answer;
}

int Dialogs::exec(QDialog &dialog)
{
    if (unattended_) {
        report(dialog.windowTitle(), QString());
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    if (dialogActions_.isEmpty() && !scripted_) {
        runHook(beforeModal_);
        const int result = dialog.exec();
        runHook(afterModal_);
        return result;
    }
    if (dialogActions_.isEmpty()) {
        unanswered_.append(QStringLiteral("dialog \"%1\"").arg(dialog.windowTitle()));
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // As the user would find it: shown and modal, then ended by the action.
    const std::function<void(QDialog &)> action = dialogActions_.dequeue();
    const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
    runHook(beforeModal_);
    dialog.setResult(QDialog::Rejected);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.show();
    action(dialog);
    if (dialog.isVisible()) {
        unanswered_.append(QStringLiteral("dialog \"%1\" left open").arg(dialog.windowTitle()));
        dialog.reject();
    }
    dialog.setAttribute(Qt::WA_ShowModal, wasModal);
    runHook(afterModal_);
    return dialog.result();
}

void Dialogs::setBeforeModal(std::function<void()> hook)
{
    beforeModal_ = std::move(hook);
}

void Dialogs::setAfterModal(std::function<void()> hook)
{
    afterModal_ = std::move(hook);
}

void Dialogs::setUnattended(bool unattended)
{
    unattended_ = unattended;
}

bool Dialogs::answersNextDialog() const
{
    return !unattended_ && (!scripted_ || !dialogActions_.isEmpty());
}

void Dialogs::setStatusLine(std::function<void(const QString &)> show)
{
    statusLine_ = std::move(show);
}

void Dialogs::setScripted(bool scripted)
{
    scripted_ = scripted;
}

void Dialogs::setNextAnswer(QMessageBox::StandardButton answer)
{
    answers_.enqueue(answer);
}

void Dialogs::setNextFileName(const QString &name)
{
    fileNames_.enqueue(name);
}

void Dialogs::setNextDialogAction(const std::function<void(QDialog &)> &action)
{
    dialogActions_.enqueue(action);
}

QStringList Dialogs::unusedAnswers() const
{
    QStringList unused;
    for (QMessageBox::StandardButton answer : answers_)
        unused.append(QStringLiteral("answer ") + buttonName(answer));
    for (const QString &name : fileNames_)
        unused.append(QStringLiteral("file name \"%1\"").arg(name));
    if (!dialogActions_.isEmpty())
        unused.append(QStringLiteral("%1 dialog action(s)").arg(dialogActions_.size()));
    return unused;
}

void Dialogs::clearRecords()
{
    shown_.clear();
    fileRequests_.clear();
    unanswered_.clear();
}

void Dialogs::report(const QString &title, const QString &text) const
{
    // One line: the box's line breaks become spaces.
    QString line = text.isEmpty() ? title : title + QStringLiteral(": ") + text;
    line.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    if (statusLine_)
        statusLine_(line);
}

void Dialogs::runHook(const std::function<void()> &hook) const
{
    if (hook)
        hook();
}

} // namespace platform
