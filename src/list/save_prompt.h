#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace platform {
class Dialogs;
}

namespace list {

// The answers of the save prompt; None while no button has been pressed.
enum class SaveAnswer {
    None = 0,
    Save = 1, // "はい(&Y)"
    SaveAs = 2, // "名前を付けて保存(&A)"
    DontSave = 3, // "いいえ(&N)"
};

// The save prompt Form4: the question about unsaved list changes and three buttons.
// It has no maximise or minimise button and centres itself on the screen; closing
// it by its close box leaves the answer None.
class Form4 : public QDialog
{
public:
    Form4(const QString &question, QWidget *parent);

    SaveAnswer answer() const { return answer_; }
    QLabel *label() const { return Label1_; }
    QPushButton *button(SaveAnswer answer) const;

private:
    void Command1_Click(int index);

    QLabel *Label1_ = nullptr;
    std::array<QPushButton *, 3> Command1_{};
    SaveAnswer answer_ = SaveAnswer::None;
};

// Shows Form4 until one of its buttons answers it: closed without an answer, it comes
// back. None only when nobody can answer (the dialogs are unattended).
SaveAnswer askSave(platform::Dialogs &dialogs, QWidget *parent, const QString &question);

} // namespace list
