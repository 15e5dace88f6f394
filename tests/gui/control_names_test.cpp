// Every control and menu entry of the main window carries its name, for screen readers
// and UI automation: the caption where it has one.
#include "support/form1_fixture.h"
#include "support/qstring_printer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

namespace {

class ControlNamesTest : public testing_support::Form1Test
{
};

struct NamedControl
{
    const char *name;
    const char *caption; // nullptr: a control without a caption of its own
};

TEST_F(ControlNamesTest, EveryControlCarriesItsName)
{
    startKaleidon();
    const NamedControl controlsTable[] = {
            {"Option2(0)", "手動で切り替え(&G)"},
            {"Option2(1)", "時間で自動切り替え(&H)"},
            {"Text3", nullptr},
            {"Combo1", nullptr},
            {"Label1", "(ウィンドウを最小化すると機能します。)"},
            {"Command4", "この絵を壁紙に(&W)"},
            {"Command9", "OK(&Q)"},
            {"Frame1", nullptr},
            {"Drive1", nullptr},
            {"Dir1", nullptr},
            {"File1", nullptr},
            {"Combo2", nullptr},
            {"Command6", "ﾌｧｲﾙ(&F)"},
            {"Command7", "検索してﾘｽﾄに追加"},
            {"Command3", "見る(&P)"},
            {"Command1", "追加(&A)"},
            {"Command2", "削除(Del)"},
            {"Command10", "QPを全て終了"},
            {"Label4", "ﾘｽﾄ(&I)"},
            {"List1", nullptr},
            {"Command8", "☆(&S)"},
            {"Command5(0)", "上へ(&U)"},
            {"Command5(1)", "下へ(&D)"},
            {"Option1(0)", "全体(&T)"},
            {"Option1(1)", "中央(&C)"},
            {"Option1(2)", ""},
            {"Option1(3)", "枠内(&M)"},
            {"Option1(4)", "一面(&Z)"},
            {"Command11", "位置"},
            {"Picture1", nullptr},
            {"Option3(0)", "このまま(&N)"},
            {"Option3(1)", "左まわり(&L)"},
            {"Option3(2)", "右まわり(&R)"},
            {"Check1", "ランダム(&O)"},
            {"Check2", "起動時壁紙変更(&K)"},
            {"Image1", nullptr},
            {"Image2", nullptr},
            {"Shape2", nullptr},
            {"Label2", nullptr},
    };
    EXPECT_EQ(form().objectName(), QStringLiteral("Form1"));
    for (const NamedControl &row : controlsTable) {
        SCOPED_TRACE(row.name);
        auto *w = form().findChild<QWidget *>(QString::fromUtf8(row.name));
        ASSERT_NE(w, nullptr);
        if (!row.caption)
            continue;
        const QString caption = QString::fromUtf8(row.caption);
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            EXPECT_EQ(b->text(), caption);
        else if (auto *l = qobject_cast<QLabel *>(w))
            EXPECT_EQ(l->text(), caption);
        else
            ADD_FAILURE() << "no caption";
    }
    auto *timer = form().findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(controls().Text3->objectName(), QStringLiteral("Text3"));
    EXPECT_TRUE(controls().Option2[1]->isChecked());
    EXPECT_TRUE(controls().Option1[0]->isChecked());
    EXPECT_TRUE(controls().Option3[0]->isChecked());
    EXPECT_EQ(controls().List1->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// The pattern box's editable text is a control of its own to a screen reader: it has a
// name too, not only the box around it.
TEST_F(ControlNamesTest, PatternBoxTextHasAnAccessibleName)
{
    startKaleidon();
    QLineEdit *text = controls().Combo2->lineEdit();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->accessibleName(), QStringLiteral("ファイル名のパターン"));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("ファイル名のパターン"));
}

struct NamedEntry
{
    const char *name;
    const char *caption; // nullptr: rewritten at run time
    QKeySequence key = {};
};

TEST_F(ControlNamesTest, EveryMenuEntryCarriesItsName)
{
    startKaleidon();
    const NamedEntry entries[] = {
            {"mnuLoadSettingOtherFile", "他のﾘｽﾄを読み込む"},
            {"mnuSaveSettingOtherFile", "名前を付けてﾘｽﾄを保存"},
            {"EditByNotepad", "ﾘｽﾄをｴﾃﾞｨﾀに送る"},
            {"ListFileArray(0)", ""},
            {"ListFileArray(9)", ""},
            {"DeleteListFileArray", "  これらのメニューを消す"},
            {"mnuSaveSetting", "ﾘｽﾄの上書き保存", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"MakeBatFile", "ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る"},
            {"mnuExit", "変更を保存しないで終了"},
            {"mnuCommandNextWallPaper", "次の壁紙", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"mnuCommandPreviousWallPaper", "前の壁紙"},
            {"RemoveWallPaper", "壁紙をはずす"},
            {"AllClearStarOfList", "ﾘｽﾄの全ての☆を消す"},
            {"AllClearSelectOfList", "ﾘｽﾄの全ての選択を解除"},
            {"AllSelectOfList", "ﾘｽﾄを全て選択"},
            {"AllRemoveOfList", "ﾘｽﾄを全て削除"},
            {"ManyFileAddToList", "ｻﾌﾞﾃﾞｨﾚｸﾄﾘまで再帰的に検索してﾘｽﾄに追加"},
            {"ListFileCheck", "ﾘｽﾄのﾌｧｲﾙが本当に存在するかﾁｪｯｸする"},
            {"mnuOption2(0)", "手動で切り替え", QKeySequence(Qt::CTRL | Qt::Key_G)},
            {"mnuOption2(1)", "時間で自動切り替え", QKeySequence(Qt::CTRL | Qt::Key_H)},
            {"mnuTimerSetting(0)", "１秒"},
            {"mnuTimerSetting(1)", "５秒", QKeySequence(Qt::Key_F2)},
            {"mnuTimerSetting(8)", "999分(壁紙変更のあと１分したら終了)", QKeySequence(Qt::Key_F9)},
            {"mnuCheck2", "起動時壁紙変更", QKeySequence(Qt::CTRL | Qt::Key_K)},
            {"mnuCheck1", "ランダム", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"mnuNotRotate", "方向はランダムにしない"},
            {"mnuBackgroundColor", "背景色の設定"},
            {"mnuSetWindowPosAlltimeTopMost", "常に手前に表示"},
            {"mnuPreviousWallpaperButton", "前の壁紙"},
            {"mnuNextWallpaperButton", "次の壁紙"},
            {"mnuResizeButton", "縮小"},
            {"mnuRemoveItemButton", "ﾘｽﾄから削除"},
            {"mnuDisplay", nullptr},
            {"mnuTrayCheck2", "起動時壁紙変更"},
            {"mnuTrayCheck1", "ランダム"},
            {"mnuTrayOption2(0)", "手動で切り替え"},
            {"mnuTrayOption2(1)", "時間で自動切り替え"},
            {"mnuTrayTimerSetting(1)", "5秒"},
            {"mnuTrayTimerSetting(8)", "999分(壁紙変更のあと１分したら終了)"},
            {"mnuListFileArray(0)", ""},
            {"mnuListFileArray(9)", ""},
            {"mnuDeleteListFileArray", "  これらのメニューを消す"},
            {"mnuOtherListFile", "  その他のﾌｧｲﾙ"},
            {"mnuTraySaveSetting", "ﾘｽﾄの上書き保存"},
            {"mnuCommand2", "この絵をﾘｽﾄからはずす"},
            {"mnuSizeNormal", "プロパティ"},
            {"mnuPreviousWallpaper", "前の壁紙"},
            {"mnuNextWallpaper", "次の壁紙"},
            {"mnuEnd", "Kaleidonの終了"},
            {"mnuHelpContext", "目次", QKeySequence(Qt::Key_F1)},
            {"mnuHelpFinder", "トピックの検索"},
            {"mnuPrintVersion", "ﾊﾞｰｼﾞｮﾝ情報", QKeySequence(Qt::Key_F12)},
    };
    for (const NamedEntry &row : entries) {
        SCOPED_TRACE(row.name);
        auto *action = form().findChild<QAction *>(QString::fromUtf8(row.name));
        ASSERT_NE(action, nullptr);
        if (row.caption) {
            EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(action->shortcut(), row.key);
    }
    EXPECT_NE(form().findChild<QAction *>(QStringLiteral("mnuCommandHighfun")), nullptr);
    EXPECT_NE(form().findChild<QAction *>(QStringLiteral("mnuTrayHighfun4")), nullptr);

    const struct
    {
        const char *name;
        const char *caption;
    } menus[] = {{"mnuCommand", "ﾌｧｲﾙ"},
                 {"mnuCommandHighfun2", "ﾘｽﾄ"},
                 {"ListSort", "ﾘｽﾄをソート"},
                 {"mnuOption", "ｵﾌﾟｼｮﾝ"},
                 {"mnuTimerSet", "時間設定"},
                 {"mnuTray", "タスクトレイのメニュー"},
                 {"mnuTrayTimerSet", "時間設定"},
                 {"mnuTrayLoadSetting", "他のﾘｽﾄを読み込む"},
                 {"mnuHelp", "ﾍﾙﾌﾟ"}};
    for (const auto &row : menus) {
        SCOPED_TRACE(row.name);
        auto *menu = form().findChild<QMenu *>(QString::fromUtf8(row.name));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(row.caption));
    }

    // The menu bar: the four menus and the compact layout's entries; never the tray menu.
    QStringList bar;
    for (QAction *a : form().menuBar()->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(bar,
              QStringList({"mnuCommand", "mnuCommandHighfun2", "mnuOption",
                           "mnuPreviousWallpaperButton", "mnuNextWallpaperButton",
                           "mnuResizeButton", "mnuRemoveItemButton", "mnuHelp"}));
    EXPECT_FALSE(form().menuBar()->actions().contains(controls().mnuTray->menuAction()));
    EXPECT_FALSE(controls().mnuPreviousWallpaperButton->isEnabled());
}

} // namespace
