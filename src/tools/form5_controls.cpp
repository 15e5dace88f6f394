// Form5's controls: three page frames in one place, the buttons below them.
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/list_font.h"
#include "platform/screen_metrics.h"
#include "shell/label_text.h"
#include "shell/named_control.h"
#include "tools/form5.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tools {

namespace {

// The page frames' design size, twips.
constexpr int kFrameWidth = 6495;
constexpr int kFrameHeight = 5655;

using shell::named;

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name, caption);
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &accessibleName,
              const QString &text = {})
{
    auto *l = named(new QLabel(parent), name, accessibleName);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    shell::setLabelText(*l, text);
    return l;
}

QListWidget *listBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *l = named(new QListWidget(parent), name, accessibleName);
    l->setFont(list::listFont());
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

} // namespace

void Form5::buildControls()
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Kaleidon - ﾘｽﾄのﾌｧｲﾙが本当にあるかﾁｪｯｸする"));
    setAccessibleName(windowTitle());
    // Fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *pages = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const QString caption = QStringLiteral("(%1/3)").arg(i + 1);
        frame2_[static_cast<size_t>(i)]
                = named(new QGroupBox(caption, this), QStringLiteral("Frame2(%1)").arg(i),
                        QStringLiteral("ページ ") + caption);
        // The three frames share one place; one is shown at a time.
        pages->addWidget(frame2_[static_cast<size_t>(i)], 0, 0);
    }
    buildPage1();
    buildPage2();
    buildPage3();

    command1_ = button(this, QStringLiteral("Command1"), QStringLiteral("キャンセル"));
    command2_ = button(this, QStringLiteral("Command2"), QStringLiteral("戻る"));
    command5_ = button(this, QStringLiteral("Command5"), QStringLiteral("次へ"));
    command2_->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    buttons->addWidget(command5_);

    auto *form = new QVBoxLayout(this);
    form->addLayout(pages);
    form->addLayout(buttons);

    // As large as the design, and as the largest page needs; the same for every page.
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    QSize frame(m.toPixelsX(kFrameWidth), m.toPixelsY(kFrameHeight));
    for (QGroupBox *page : frame2_)
        frame = frame.expandedTo(page->sizeHint());
    for (QGroupBox *page : frame2_)
        page->setFixedSize(frame);
    for (size_t i = 1; i < frame2_.size(); ++i)
        frame2_[i]->hide();
    setFixedSize(sizeHint());
}

void Form5::buildPage1()
{
    QGroupBox *page = frame2_[0];
    label1_ = label(page, QStringLiteral("Label1"), QStringLiteral("見つからないﾌｧｲﾙの数"));
    list1_ = listBox(page, QStringLiteral("List1"), QStringLiteral("見つからないﾌｧｲﾙ"));
    option1_ = new QRadioButton(QStringLiteral("指定したフォルダから探す"), page);
    option2_ = new QRadioButton(QStringLiteral("これら全てのﾘｽﾄを消去する"), page);
    option3_ = new QRadioButton(QStringLiteral("このままほっとく"), page);
    for (auto [option, name] : {std::pair{option1_, "Option1"}, std::pair{option2_, "Option2"},
                                std::pair{option3_, "Option3"}})
        named(option, QString::fromLatin1(name), option->text());
    option1_->setChecked(true);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label1_);
    layout->addWidget(list1_, 1);
    layout->addWidget(option1_);
    layout->addWidget(option2_);
    layout->addWidget(option3_);
}

void Form5::buildPage2()
{
    QGroupBox *page = frame2_[1];
    label2_ = label(page, QStringLiteral("Label2"), QStringLiteral("見つからないﾌｧｲﾙの数"));
    list2_ = listBox(page, QStringLiteral("List2"), QStringLiteral("探すﾌｧｲﾙ"));

    frame3_ = named(new QGroupBox(QStringLiteral("指定したフォルダから探す"), page),
                    QStringLiteral("Frame3"), QStringLiteral("指定したフォルダから探す"));
    drive1_ = named(new list::DriveListBox(frame3_), QStringLiteral("Drive1"),
                    QStringLiteral("ドライブ"));
    dir1_ = named(new list::DirListBox(frame3_), QStringLiteral("Dir1"),
                  QStringLiteral("検索するフォルダ"));
    chooseFolder_
            = button(frame3_, QStringLiteral("ChooseFolder"), QStringLiteral("フォルダを選択..."));
    command4_ = button(frame3_, QStringLiteral("Command4"), QStringLiteral("このﾌｫﾙﾀﾞだけ検索"));
    command7_ = button(frame3_, QStringLiteral("Command7"), QStringLiteral("サブフォルダを検索"));
    label5_ = label(frame3_, QStringLiteral("Label5"), QStringLiteral("検索の状況"));
    // Room for a status and a path, kept while hidden, so the page does not jump.
    label5_->setMinimumHeight(2 * label5_->fontMetrics().lineSpacing());
    QSizePolicy keepLabel = label5_->sizePolicy();
    keepLabel.setRetainSizeWhenHidden(true);
    label5_->setSizePolicy(keepLabel);
    label5_->hide();
    image2_ = named(new QFrame(frame3_), QStringLiteral("Image2"), QStringLiteral("進行状況"));
    image2_->setFrameShape(QFrame::Box);
    image2_->setFixedHeight(platform::ScreenMetrics::primary().toPixelsY(255));
    shape2_ = named(new QFrame(image2_), QStringLiteral("Shape2"),
                    QStringLiteral("進行状況のバー"));
    shape2_->setAutoFillBackground(true);
    QPalette blue = shape2_->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    shape2_->setPalette(blue);
    // Keeps its place in the layout while hidden, so the page does not jump.
    QSizePolicy keep = image2_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    image2_->setSizePolicy(keep);
    image2_->hide();
    shape2_->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chooseFolder_);
    buttons->addStretch();
    buttons->addWidget(command4_);
    buttons->addWidget(command7_);
    auto *search = new QVBoxLayout(frame3_);
    search->addWidget(drive1_);
    search->addWidget(dir1_, 1);
    search->addLayout(buttons);
    search->addWidget(label5_);
    search->addWidget(image2_);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label2_);
    layout->addWidget(list2_, 1);
    layout->addWidget(frame3_, 2);
}

void Form5::buildPage3()
{
    QGroupBox *page = frame2_[2];
    combo1_ = named(new QComboBox(page), QStringLiteral("Combo1"),
                    QStringLiteral("見つかったﾌｧｲﾙ"));
    label3_ = label(page, QStringLiteral("Label3"), QStringLiteral("置き換えの説明"),
                    QStringLiteral("上記のﾌｧｲﾙを次のﾌｧｲﾙで置き換えます。"));
    list3_ = listBox(page, QStringLiteral("List3"), QStringLiteral("置き換えるﾌｧｲﾙの候補"));
    label4_ = label(page, QStringLiteral("Label4"), QStringLiteral("候補の説明"),
                    QStringLiteral("複数のﾌｧｲﾙが見つかった場合、一番上のﾌｧｲﾙがﾘｽﾄのﾌｧｲﾙと置き換え"
                                   "られます。一番上のﾌｧｲﾙと置き換えたくないときは一番上の項目を削"
                                   "除して下さい。"));
    command3_ = button(page, QStringLiteral("Command3"), QStringLiteral("一番上の項目を削除"));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(combo1_);
    layout->addWidget(label3_);
    layout->addWidget(list3_, 1);
    layout->addWidget(label4_);
    layout->addWidget(command3_, 0, Qt::AlignRight);
}

} // namespace tools
