// The controls of the main window. The layout places most of them (form1_layout.cpp);
// the top strip's mode buttons and interval boxes and the hidden helpers stay at
// their design places (twips).
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/file_list_box.h"
#include "list/list_entry_delegate.h"
#include "list/list_font.h"
#include "list/wallpaper_list_model.h"
#include "platform/screen_metrics.h"
#include "shell/caption_fit.h"
#include "shell/named_control.h"
#include "window/form1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace window {

namespace {

// Moves a control to its design place, given in twips.
void place(QWidget *w, int x, int y, int width, int height)
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    w->setGeometry(m.toPixelsX(x), m.toPixelsY(y), m.toPixelsX(width), m.toPixelsY(height));
}

using shell::named;

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name, shell::shownCaption(caption));
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QRadioButton(caption, parent), name, shell::shownCaption(caption));
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QCheckBox(caption, parent), name, shell::shownCaption(caption));
}

} // namespace

void Form1::buildControls()
{
    Form1Controls &c = controls_;
    c.Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setAccessibleName(QStringLiteral("Kaleidon"));
    setWindowTitle(QStringLiteral("Kaleidon"));
    // The client area, the form's own background.
    auto *client = new QWidget(this);
    client->setAccessibleName(QStringLiteral("Kaleidon"));
    setCentralWidget(client);

    // Top strip
    auto *modeGroup = new QButtonGroup(this);
    c.Option2[0]
            = option(client, QStringLiteral("Option2(0)"), QStringLiteral("手動で切り替え(&G)"));
    c.Option2[1] = option(client, QStringLiteral("Option2(1)"),
                          QStringLiteral("時間で自動切り替え(&H)"));
    place(c.Option2[0], 480, 120, 2535, 375);
    place(c.Option2[1], 480, 600, 2535, 375);
    modeGroup->addButton(c.Option2[0], 0);
    modeGroup->addButton(c.Option2[1], 1);
    c.Option2[1]->setChecked(true);
    c.Command4 = button(client, QStringLiteral("Command4"), QStringLiteral("この絵を壁紙に(&W)"));
    c.Text3 = named(new QLineEdit(QStringLiteral("Text3"), client), QStringLiteral("Text3"),
                    QStringLiteral("切り替え間隔"));
    place(c.Text3, 3120, 600, 735, 375);
    c.Combo1 = named(new QComboBox(client), QStringLiteral("Combo1"), QStringLiteral("間隔の単位"));
    place(c.Combo1, 3960, 600, 1935, 300);
    const QString note = QStringLiteral("(ウィンドウを最小化すると機能します。)");
    c.Label1 = named(new QLabel(note, client), QStringLiteral("Label1"), note);
    c.Label1->setWordWrap(true);
    c.Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.Command9 = button(client, QStringLiteral("Command9"), QStringLiteral("OK(&Q)"));

    // Middle frame with the file pane, the button column and the list column
    c.Frame1 = named(new QFrame(client), QStringLiteral("Frame1"), QStringLiteral("ﾘｽﾄとﾌｧｲﾙ"));
    c.Frame1->hide();
    QWidget *f = c.Frame1;
    c.Command6 = button(f, QStringLiteral("Command6"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    c.Command7 = button(f, QStringLiteral("Command7"), QStringLiteral("検索してﾘｽﾄに追加"));
    c.Command7->setAccessibleName(QStringLiteral("ｻﾌﾞﾌｫﾙﾀﾞまで再帰的に検索してﾘｽﾄに追加"));
    c.Drive1 = named(new list::DriveListBox(f), QStringLiteral("Drive1"),
                     QStringLiteral("ドライブ"));
    c.Dir1 = named(new list::DirListBox(f), QStringLiteral("Dir1"), QStringLiteral("フォルダ"));
    c.File1 = named(new list::FileListBox(f), QStringLiteral("File1"), QStringLiteral("ファイル"));
    c.Combo2 = named(new QComboBox(f), QStringLiteral("Combo2"), QStringLiteral("ファイルの種類"));
    c.Combo2->setEditable(true);
    c.Combo2->setInsertPolicy(QComboBox::NoInsert);
    c.Combo2->lineEdit()->setAccessibleName(QStringLiteral("ファイル名のパターン"));

    c.Command10 = button(f, QStringLiteral("Command10"), QStringLiteral("QPを全て終了"));
    c.Command3 = button(f, QStringLiteral("Command3"), QStringLiteral("見る(&P)"));
    c.Command1 = button(f, QStringLiteral("Command1"), QStringLiteral("追加(&A)"));
    c.Command2 = button(f, QStringLiteral("Command2"), QStringLiteral("削除(Del)"));

    c.Label4 = named(new QLabel(QStringLiteral("ﾘｽﾄ(&I)"), f), QStringLiteral("Label4"),
                     QStringLiteral("ﾘｽﾄ(I)"));
    c.Command8 = button(f, QStringLiteral("Command8"), QStringLiteral("☆(&S)"));
    c.Command5[0] = button(f, QStringLiteral("Command5(0)"), QStringLiteral("上へ(&U)"));
    c.Command5[1] = button(f, QStringLiteral("Command5(1)"), QStringLiteral("下へ(&D)"));

    c.listModel = new list::WallpaperListModel(this);
    c.List1 = named(new QListView(f), QStringLiteral("List1"), QStringLiteral("壁紙ﾘｽﾄ"));
    c.List1->setModel(c.listModel);
    c.listSelection = c.List1->selectionModel();
    c.List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.List1->setUniformItemSizes(true);
    c.List1->setFont(list::listFont());
    c.List1->setStyleSheet(QStringLiteral("QListView { background: white; }"));
    // A long entry is cut in its middle at the list's edge, not scrolled to.
    c.List1->setItemDelegate(new list::ListEntryDelegate(c.List1));
    c.List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.Label4->setBuddy(c.List1);

    auto *positionGroup = new QButtonGroup(this);
    c.Option1[0] = option(f, QStringLiteral("Option1(0)"), QStringLiteral("全体(&T)"));
    c.Option1[1] = option(f, QStringLiteral("Option1(1)"), QStringLiteral("中央(&C)"));
    c.Option1[2] = option(f, QStringLiteral("Option1(2)"), QString());
    c.Option1[2]->setAccessibleName(QStringLiteral("指定位置"));
    c.Option1[3] = option(f, QStringLiteral("Option1(3)"), QStringLiteral("枠内(&M)"));
    c.Option1[4] = option(f, QStringLiteral("Option1(4)"), QStringLiteral("一面(&Z)"));
    for (int i = 0; i < 5; ++i)
        positionGroup->addButton(c.Option1[static_cast<size_t>(i)], i);
    c.Option1[0]->setChecked(true);
    c.Command11 = button(f, QStringLiteral("Command11"), QStringLiteral("位置"));
    c.Command11->setAccessibleName(QStringLiteral("表示位置の指定"));

    c.Picture1 = named(new QWidget(f), QStringLiteral("Picture1"), QStringLiteral("向き"));
    auto *rotationGroup = new QButtonGroup(this);
    c.Option3[0] = option(c.Picture1, QStringLiteral("Option3(0)"), QStringLiteral("このまま(&N)"));
    c.Option3[1] = option(c.Picture1, QStringLiteral("Option3(1)"), QStringLiteral("左まわり(&L)"));
    c.Option3[2] = option(c.Picture1, QStringLiteral("Option3(2)"), QStringLiteral("右まわり(&R)"));
    for (int i = 0; i < 3; ++i)
        rotationGroup->addButton(c.Option3[static_cast<size_t>(i)], i);
    c.Option3[0]->setChecked(true);

    c.Line1 = named(new QFrame(f), QStringLiteral("Line1"), QStringLiteral("区切り線"));
    c.Line1->setFrameShape(QFrame::HLine);
    c.Line1->setFrameShadow(QFrame::Sunken);
    c.Check1 = check(f, QStringLiteral("Check1"), QStringLiteral("ランダム(&O)"));
    c.Check2 = check(f, QStringLiteral("Check2"), QStringLiteral("起動時壁紙変更(&K)"));

    // Bottom line and hidden helpers
    c.Label2 = named(new QLabel(client), QStringLiteral("Label2"), QStringLiteral("ステータス"));
    c.Label2->setTextFormat(Qt::PlainText);
    c.Image2 = named(new QFrame(client), QStringLiteral("Image2"), QStringLiteral("進行状況"));
    c.Image2->setFrameShape(QFrame::Box);
    place(c.Image2, 5880, 6360, 2175, 255);
    c.Image2->hide();
    c.Shape2 = named(new QWidget(client), QStringLiteral("Shape2"),
                     QStringLiteral("進行状況のバー"));
    c.Shape2->setAutoFillBackground(true);
    QPalette bar = c.Shape2->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 255));
    c.Shape2->setPalette(bar);
    place(c.Shape2, 5880, 6360, 0, 255);
    c.Shape2->hide();
    c.Image1 = named(new QWidget(client), QStringLiteral("Image1"), QStringLiteral("画像の寸法"));
    place(c.Image1, 0, 0, 9600, 6000);
    c.Image1->setEnabled(false);
    c.Image1->hide();

    c.Timer1 = new QTimer(this);
    c.Timer1->setObjectName(QStringLiteral("Timer1"));
    c.Timer1->setInterval(60000);
}

} // namespace window
