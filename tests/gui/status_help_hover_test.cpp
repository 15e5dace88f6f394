// Moving the mouse over each control writes its help text in the status line.
#include "list/file_list_box.h"
#include "shell/tray_handler.h"
#include "support/form1_fixture.h"
#include "support/wait_for.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using testing_support::Form1Test;

struct HoverCase
{
    const char *control; // objectName
    int16_t messageId;
    const char *text; // the line; nullptr: built by the test from the state
};

void PrintTo(const HoverCase &c, std::ostream *out)
{
    *out << c.control;
}

class StatusHelpHoverRules : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        startKaleidon();
        form().trayHandler().mnuSizeNormal_Click();
        ASSERT_TRUE(testing_support::waitFor([this] { return form().isVisible(); }));
    }

    // A mouse move as the window system delivers it: to the widget under the pointer
    // (a list's viewport, not the list), passed up while nobody takes it.
    void moveOver(QWidget *control, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPoint centre = control->mapTo(&form(), control->rect().center());
        QWidget *target = form().childAt(centre);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target == control || control->isAncestorOf(target))
                << target->metaObject()->className();
        const QPoint local = target->mapFrom(&form(), centre);
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }

    QString line() { return controls().Label2->text(); }
};

class StatusHelpHoverTest : public StatusHelpHoverRules,
                            public ::testing::WithParamInterface<HoverCase>
{
};

TEST_P(StatusHelpHoverTest, WritesTheControlsText)
{
    const HoverCase &c = GetParam();
    QWidget *control = form().findChild<QWidget *>(QString::fromLatin1(c.control));
    ASSERT_NE(control, nullptr);
    controls().Label2->setText(QStringLiteral("-"));
    state().LastHelpIndex = core::StatusHelpId::None;
    moveOver(control);
    QString expected = c.text ? QString::fromUtf8(c.text) : QString();
    if (c.messageId == 5)
        expected = QStringLiteral(
                           "何分ごとに切り替えるのか、数字で入力して下さい。（半角）  今の設定は ")
                + QString::number(state().IntervalCount) + controls().Combo1->currentText();
    else if (c.messageId == 24)
        expected = workDir()
                + QStringLiteral("/ 以下を再帰的に検索して画像ファイルをﾘｽﾄに追加します。");
    EXPECT_EQ(line(), expected);
    EXPECT_EQ(state().LastHelpIndex, static_cast<core::StatusHelpId>(c.messageId));
}

// Start-up state: an empty list, nothing selected in the file box, the options off.
const HoverCase kControls[] = {
        {"Label1", 0, " "},
        {"Option2(0)", 3, "壁紙を自動で切り替えません。"},
        {"Option2(1)", 4, "ウィンドウが最小化されている間だけ、壁紙を自動的に切り替えます。"},
        {"Text3", 5, nullptr},
        {"Command4", 6, "ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを今すぐ壁紙にします。"},
        {"List1", 7, "壁紙にする順番と方向を決めるﾘｽﾄです。"},
        {"Command1", 8, "ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。今選択されているものはありません。"},
        {"Command3", 9, "ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを表示にします。"},
        {"Command2", 10,
         "ﾘｽﾄで選択されたものをﾘｽﾄから削除します。今選択されているものはありません。"},
        {"Option1(0)", 11, "壁紙にするとき全体にしきつめます。"},
        {"Option1(1)", 12, "壁紙にするとき中央に表示します。"},
        {"Option1(2)", 28, "壁紙にするとき任意の位置に配置します。"},
        {"Option1(3)", 13,
         "壁紙にするとき画像全体が画面に収まるように拡大・縮小し、まわりを背景色にします。"},
        {"Option1(4)", 14,
         "壁紙にするとき画面全体を覆うように拡大・縮小し、はみ出した部分を切り取ります。"},
        {"Check1", 15, "壁紙にする順番をﾘｽﾄ順かランダムにします。今の設定は順番ﾘｽﾄ順になります。"},
        {"Check2", 16,
         "起動時に壁紙を変更するかどうかのチェックです。今の設定は起動時に壁紙を変更しません。"},
        {"Option3(0)", 17, "このままの方向で壁紙にします。"},
        {"Option3(1)", 18, "左回りに９０度回転させて壁紙にします。"},
        {"Option3(2)", 19, "右回りに９０度回転させて壁紙にします。"},
        {"File1", 20, "ここからﾘｽﾄに加えるファイルを選択して下さい。"},
        {"Command5(0)", 21, "ﾘｽﾄで選択されたものの順番を一つ上に上げます。"},
        {"Command5(1)", 22, "ﾘｽﾄで選択されたものの順番を一つ下に下げます。"},
        {"Command6", 23, "ﾌｧｲﾙﾎﾞｯｸｽを非表示にしてをﾘｽﾄﾎﾞｯｸｽを広げられます。"},
        {"Command7", 24, nullptr},
        {"Command8", 25, "ﾘｽﾄで選択されているものの☆を付けたり消したりします。"},
        {"Command9", 26, "設定を有効にしてウィンドウを最小化します。"},
        {"Command10", 27, "起動しているＱＰを全て終了します。"},
        {"Command11", 28, "壁紙にするとき任意の位置に配置します。"},
};

INSTANTIATE_TEST_SUITE_P(Controls, StatusHelpHoverTest, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<HoverCase> &info) {
                             QString name = QString::fromLatin1(info.param.control);
                             name.replace(u'(', u'_').remove(u')');
                             return name.toStdString();
                         });

// The frame's background blanks the line; a move over a control inside the frame is the
// control's, even though the frame sees it pass.
TEST_F(StatusHelpHoverRules, FrameBackgroundBlanksTheLine)
{
    moveOver(controls().Command9);
    QWidget *frame = controls().Frame1;
    QPoint background;
    for (int y = 0; y < frame->height() && background.isNull(); y += 2)
        for (int x = 0; x < frame->width() && background.isNull(); x += 2)
            if (!frame->childAt(QPoint(x, y)) && x > 0)
                background = QPoint(x, y);
    ASSERT_FALSE(background.isNull());
    QMouseEvent move(QEvent::MouseMove, background, frame->mapToGlobal(background), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &move);
    EXPECT_EQ(line(), QStringLiteral(" "));

    // The list header label is not the frame's background: the line stays.
    moveOver(controls().Command8);
    moveOver(controls().Label4);
    EXPECT_EQ(line(), QStringLiteral("ﾘｽﾄで選択されているものの☆を付けたり消したりします。"));
}

// Dragging the move buttons (a button held) does not explain them.
TEST_F(StatusHelpHoverRules, MoveButtonsQuietWhileDragged)
{
    moveOver(controls().Command9);
    moveOver(controls().Command5[0], Qt::LeftButton);
    EXPECT_EQ(line(), QStringLiteral("設定を有効にしてウィンドウを最小化します。"));
    moveOver(controls().Command5[1]);
    EXPECT_EQ(line(), QStringLiteral("ﾘｽﾄで選択されたものの順番を一つ下に下げます。"));
}

// The same number is not written twice in a row: state-dependent texts are rebuilt only
// after the mouse has been over another control.
TEST_F(StatusHelpHoverRules, SameControlIsNotRewritten)
{
    moveOver(controls().Text3);
    const QString first = line();
    state().IntervalCount = 42;
    moveOver(controls().Text3);
    EXPECT_EQ(line(), first);
    moveOver(controls().Command9);
    moveOver(controls().Text3);
    EXPECT_TRUE(
            line().endsWith(QStringLiteral("今の設定は 42") + controls().Combo1->currentText()));
}

// While a long operation runs the busy message stays.
TEST_F(StatusHelpHoverRules, QuietWhileBusy)
{
    state().StatusHelpOn = false;
    controls().Label2->setText(QStringLiteral("ﾌｧｲﾙから読み込んでいます..."));
    moveOver(controls().Command4);
    moveOver(controls().List1);
    EXPECT_EQ(line(), QStringLiteral("ﾌｧｲﾙから読み込んでいます..."));
}

} // namespace
