#include "tools/form6.h"

#include "core/module1.h"
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "platform/dialogs.h"
#include "shell/named_control.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tools {

namespace {

const QString kTitle = QStringLiteral("Kaleidon - ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る");

using shell::named;

} // namespace

QString form6CountText(int selected)
{
    return QStringLiteral("ﾘｽﾄで選択された %1 個のﾌｧｲﾙをこのﾌｫﾙﾀﾞへ移動します。").arg(selected);
}

QString defaultBatchFilePath(const QString &currentFolder, const QString &listFilePath)
{
    return core::WithSlash(currentFolder) + core::StripExt(core::FilePart(listFilePath))
            + QStringLiteral("からﾌｧｲﾙを移動する.sh");
}

Form6::Form6(QWidget *parent, platform::Dialogs &dialogs, int selected, const QString &listFilePath)
    : QDialog(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls(selected, listFilePath);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form6::buildControls(int selected, const QString &listFilePath)
{
    auto *label1 = named(new QLabel(QStringLiteral("出力先ﾊﾞｯﾁﾌｧｲﾙ")), QStringLiteral("Label1"),
                         QStringLiteral("出力先ﾊﾞｯﾁﾌｧｲﾙ"));
    text1_ = named(new QLineEdit(defaultBatchFilePath(QDir::currentPath(), listFilePath)),
                   QStringLiteral("Text1"), QStringLiteral("出力先ﾊﾞｯﾁﾌｧｲﾙ"));
    text1_->setMinimumWidth(420);
    label1->setBuddy(text1_);
    auto *command1 = named(new QPushButton(QStringLiteral("...")), QStringLiteral("Command1"),
                           QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙを選ぶ"));
    command1->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    auto *frame1 = named(new QGroupBox(QStringLiteral("画像の移動先")), QStringLiteral("Frame1"),
                         QStringLiteral("画像の移動先"));
    auto *label3 = named(new QLabel(form6CountText(selected)), QStringLiteral("Label3"),
                         form6CountText(selected));
    text2_ = named(new QLineEdit, QStringLiteral("Text2"), QStringLiteral("移動先のﾌｫﾙﾀﾞ"));
    drive1_ = named(new list::DriveListBox, QStringLiteral("Drive1"), QStringLiteral("ﾄﾞﾗｲﾌﾞ"));
    dir1_ = named(new list::DirListBox, QStringLiteral("Dir1"), QStringLiteral("ﾌｫﾙﾀﾞ"));
    dir1_->setMinimumHeight(160);
    auto *label2 = named(new QLabel(QStringLiteral("このフォルダに")), QStringLiteral("Label2"),
                         QStringLiteral("このフォルダに"));
    option1_ = named(new QRadioButton(QStringLiteral("コピー")), QStringLiteral("Option1"),
                     QStringLiteral("コピー"));
    option2_ = named(new QRadioButton(QStringLiteral("移動")), QStringLiteral("Option2"),
                     QStringLiteral("移動"));
    option1_->setChecked(true);
    check1_ = named(new QCheckBox(QStringLiteral("元のフォルダ情報を残す")),
                    QStringLiteral("Check1"), QStringLiteral("元のフォルダ情報を残す"));
    check2_ = named(new QCheckBox(QStringLiteral("同名で拡張子が違うファイルも移動")),
                    QStringLiteral("Check2"), QStringLiteral("同名で拡張子が違うファイルも移動"));
    check1_->setChecked(true);
    check2_->setChecked(true);

    auto *command2 = named(new QPushButton(QStringLiteral("OK")), QStringLiteral("Command2"),
                           QStringLiteral("OK"));
    auto *command3 = named(new QPushButton(QStringLiteral("キャンセル")),
                           QStringLiteral("Command3"), QStringLiteral("キャンセル"));
    command2->setDefault(true);
    connect(command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);

    auto *choices = new QHBoxLayout;
    choices->addWidget(label2);
    choices->addWidget(option1_);
    choices->addWidget(option2_);
    choices->addStretch();
    auto *frame = new QGridLayout(frame1);
    frame->addWidget(label3, 0, 0, 1, 2);
    frame->addWidget(text2_, 1, 0, 1, 2);
    frame->addWidget(drive1_, 2, 0);
    frame->addWidget(dir1_, 3, 0);
    auto *options = new QVBoxLayout;
    options->addLayout(choices);
    options->addWidget(check1_);
    options->addWidget(check2_);
    options->addStretch();
    frame->addLayout(options, 2, 1, 2, 1);

    auto *path = new QHBoxLayout;
    path->addWidget(text1_, 1);
    path->addWidget(command1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command2);
    buttons->addWidget(command3);
    auto *form = new QVBoxLayout(this);
    form->addWidget(label1);
    form->addLayout(path);
    form->addWidget(frame1);
    form->addLayout(buttons);

    connect(drive1_, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(dir1_, &list::DirListBox::pathChanged, this, [this] { Dir1_Change(); });
    const QString start = QDir::currentPath();
    drive1_->setDriveFor(start);
    dir1_->setPath(start);
    Dir1_Change();
}

void Form6::Command1_Click()
{
    const QString chosen = dialogs_.saveFileName(
            this, kTitle, text1_->text(),
            QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙ (*.sh);;Textﾌｧｲﾙ (*.txt);;All Files (*)"),
            QStringLiteral("sh"));
    if (!chosen.isEmpty())
        text1_->setText(chosen);
}

void Form6::Drive1_Change()
{
    // A drive that cannot be read leaves the folder box where it was.
    if (!dir1_->setPath(drive1_->drive()))
        drive1_->setDriveFor(dir1_->path());
}

void Form6::Dir1_Change()
{
    text2_->setText(dir1_->path());
}

Form6Answer Form6::answer() const
{
    return {check1_->isChecked(), option1_->isChecked(), check2_->isChecked(),
            core::WithSlash(text2_->text()), text1_->text()};
}

} // namespace tools
