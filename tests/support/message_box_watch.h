#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace testing_support {

// While alive, answers every message box that opens: with the given buttons in
// turn, then by closing it; records each box's title and text.
class MessageBoxWatch
{
public:
    struct Seen
    {
        QString title;
        QString text;
    };

    explicit MessageBoxWatch(QList<QMessageBox::StandardButton> answers = {})
        : answers_(std::move(answers))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { answer(); });
        timer_.start();
    }

    const QList<Seen> &seen() const { return seen_; }

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen_.append({box->windowTitle(), box->text()});
        QAbstractButton *button = nullptr;
        if (!answers_.isEmpty())
            button = box->button(answers_.takeFirst());
        if (button)
            button->click();
        else
            box->reject();
    }

    QList<QMessageBox::StandardButton> answers_;
    QList<Seen> seen_;
    QTimer timer_;
};

} // namespace testing_support
