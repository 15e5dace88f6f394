#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Dialogs;
}
namespace list {
class DirListBox;
class DriveListBox;
} // namespace list

namespace tools {

// What OK hands back: the three options and the two paths, as typed.
struct Form6Answer
{
    bool keep = true; // Check1 "元のフォルダ情報を残す"
    bool copy = true; // Option1 "コピー" (else Option2 "移動")
    bool stem = true; // Check2 "同名で拡張子が違うファイルも移動"
    QString dest; // Text2 with one "/" at its end
    QString batchFile; // Text1
};

// The count text: the number of selected entries, whatever the copy/move choice.
QString form6CountText(int selected);
// The script's default path: the current folder, the list file's name without
// folder and extension, then "からﾌｧｲﾙを移動する.sh".
QString defaultBatchFilePath(const QString &currentFolder, const QString &listFilePath);

// Form6 "Kaleidon - ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る": the script's path
// (typed or chosen with "..."), the destination folder (drive and folder boxes or
// typed), copy or move and the two options. OK accepts; Cancel, Escape and the close
// box reject.
class Form6 : public QDialog
{
public:
    // selected: the number of selected entries; the current folder is where the
    // folder box starts and where the script goes by default.
    Form6(QWidget *parent, platform::Dialogs &dialogs, int selected, const QString &listFilePath);

    Form6Answer answer() const;

private:
    void buildControls(int selected, const QString &listFilePath);
    void Command1_Click();
    void Drive1_Change();
    void Dir1_Change();

    platform::Dialogs &dialogs_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    list::DriveListBox *drive1_ = nullptr;
    list::DirListBox *dir1_ = nullptr;
    QRadioButton *option1_ = nullptr;
    QRadioButton *option2_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QCheckBox *check2_ = nullptr;
};

} // namespace tools
