#include "list/wallpaper_list_model.h"
#include "shell/status_help.h"
#include "support/form1_fixture.h"
#include "support/qstring_printer.h"

#include <QAccessible>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

namespace {

using testing_support::Form1Test;

class StatusHelpTest : public Form1Test
{
protected:
    QString line() { return controls().Label2->text(); }
};

// The texts read the window's controls; the same number is not written twice in a row,
// and a click's blank line makes the next request rebuild.
TEST_F(StatusHelpTest, TextsFollowTheControls)
{
    startKaleidon();
    shell::StatusHelp &help = form().statusHelp();
    controls().Check2->setChecked(true);
    help.message(core::StatusHelpId::StartChange);
    EXPECT_EQ(line(),
              QStringLiteral("起動時に壁紙を変更するかどうかのチェックです。"
                             "今の設定は起動時に壁紙を変更します。"));
    controls().Check2->click();
    EXPECT_EQ(line(), QStringLiteral(" "));
    help.message(core::StatusHelpId::StartChange);
    EXPECT_TRUE(line().endsWith(QStringLiteral("変更しません。")));

    controls().Text3->setText(QStringLiteral("15"));
    help.message(core::StatusHelpId::Interval);
    EXPECT_TRUE(line().endsWith(QStringLiteral("今の設定は 15分で切り替え")));
    controls().Text3->setText(QStringLiteral("20"));
    help.message(core::StatusHelpId::Interval);
    EXPECT_TRUE(line().endsWith(QStringLiteral("15分で切り替え")));
}

// Screen readers hear the line: its name stays "ステータス", its text is its description.
TEST_F(StatusHelpTest, LineTellsItsTextAsItsDescription)
{
    startKaleidon();
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(controls().Label2);
    ASSERT_NE(label, nullptr);
    controls().Check2->setChecked(true);
    form().statusHelp().message(core::StatusHelpId::StartChange);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("ステータス"));
    EXPECT_EQ(label->text(QAccessible::Description), line());
    EXPECT_TRUE(line().startsWith(QStringLiteral("起動時に壁紙を変更するかどうか")));
}

TEST_F(StatusHelpTest, ListTextNamesTheSelectedEntryWithTheFocus)
{
    writeListFile(QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt"),
                  {QStringLiteral("TN /p/a.png"), QStringLiteral("TN /p/b.png"),
                   QStringLiteral("TN /p/c.png"), QStringLiteral("TN /p/d.png")});
    startKaleidon();
    selectListRows({3});
    controls().Check1->setChecked(true);
    state().LastShownIndex = 7;
    state().LastHelpIndex = core::StatusHelpId::None;
    form().statusHelp().message(core::StatusHelpId::List);
    EXPECT_EQ(line(),
              QStringLiteral("4番目が選択されています。ランダムな順番で壁紙になります。"
                             "方向はﾘｽﾄのとうりです。8番目が表示（または壁紙に）されまし"
                             "た。"));
}

TEST_F(StatusHelpTest, QuietWhileBusy)
{
    startKaleidon();
    state().StatusHelpOn = false;
    controls().Label2->setText(QStringLiteral("ﾌｧｲﾙから読み込んでいます..."));
    form().statusHelp().message(core::StatusHelpId::ManualMode);
    EXPECT_EQ(line(), QStringLiteral("ﾌｧｲﾙから読み込んでいます..."));
}

} // namespace
