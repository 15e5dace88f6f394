#include "list/save_prompt.h"

#include "platform/dialogs.h"
#include "platform/screen_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace list {

namespace {

struct ButtonDesign
{
    const char *caption;
    int left;
    int width;
};

// Design places in twips.
constexpr int kWidth = 6150;
constexpr int kHeight = 1860;
constexpr int kButtonTop = 1080;
constexpr int kButtonHeight = 375;
const ButtonDesign kButtons[3] = {
        {"はい(&Y)", 240, 1575},
        {"名前を付けて保存(&A)", 1920, 2295},
        {"いいえ(&N)", 4320, 1575},
};

} // namespace

Form4::Form4(const QString &question, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Kaleidon - ﾘｽﾄに変更がありました"));
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();

    Label1_ = new QLabel(question, this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAccessibleName(QStringLiteral("質問"));
    // The question itself reaches screen readers.
    Label1_->setAccessibleDescription(question);
    Label1_->setTextFormat(Qt::PlainText);
    Label1_->setWordWrap(true);
    Label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int labelWidth = m.toPixelsX(5655);
    // A long path wraps: the label and the dialog grow below the design size.
    const int grow = std::max(0, Label1_->heightForWidth(labelWidth) - m.toPixelsY(615));
    Label1_->setGeometry(m.toPixelsX(360), m.toPixelsY(360), labelWidth, m.toPixelsY(615) + grow);

    for (int i = 0; i < 3; ++i) {
        const ButtonDesign &design = kButtons[i];
        auto *b = new QPushButton(QString::fromUtf8(design.caption), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setAccessibleName(b->text().remove(u'&'));
        b->setAutoDefault(false);
        b->setGeometry(m.toPixelsX(design.left), m.toPixelsY(kButtonTop) + grow,
                       m.toPixelsX(design.width), m.toPixelsY(kButtonHeight));
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1_[static_cast<size_t>(i)] = b;
    }
    Command1_[0]->setDefault(true);

    setFixedSize(m.toPixelsX(kWidth), m.toPixelsY(kHeight) + grow);
    // The centre of the screen, not of the main window.
    move((m.widthPixels - width()) / 2, (m.heightPixels - height()) / 2);
}

QPushButton *Form4::button(SaveAnswer answer) const
{
    if (answer == SaveAnswer::None)
        return nullptr;
    return Command1_[static_cast<size_t>(answer) - 1];
}

void Form4::Command1_Click(int index)
{
    answer_ = static_cast<SaveAnswer>(index + 1);
    accept();
}

SaveAnswer askSave(platform::Dialogs &dialogs, QWidget *parent, const QString &question)
{
    for (;;) {
        Form4 form(question, parent);
        dialogs.exec(form);
        if (form.answer() != SaveAnswer::None)
            return form.answer();
        if (!dialogs.answersNextDialog())
            return SaveAnswer::None;
    }
}

} // namespace list
