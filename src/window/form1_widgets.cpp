// The controls of the main window at their design places (twips).
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/file_list_box.h"
#include "list/list_font.h"
#include "list/wallpaper_list_model.h"
#include "platform/screen_metrics.h"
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
    static const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    w->setGeometry(m.toPixelsX(x), m.toPixelsY(y), m.toPixelsX(width), m.toPixelsY(height));
}

template<typename T>
T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QPushButton(caption, parent), name);
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    return named(new QRadioButton(caption, parent), name);
}

} // namespace

void Form1::buildControls()
{
    core::Form1Controls &c = controls_;
    c.Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kaleidon"));
    auto *client = new QWidget(this);
    setCentralWidget(client);
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    resize(m.toPixelsX(8250), m.toPixelsY(6765));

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
    place(c.Command4, 3120, 120, 3615, 375);
    c.Text3 = named(new QLineEdit(QStringLiteral("Text3"), client), QStringLiteral("Text3"));
    place(c.Text3, 3120, 600, 735, 375);
    c.Combo1 = named(new QComboBox(client), QStringLiteral("Combo1"));
    place(c.Combo1, 3960, 600, 1935, 300);
    c.Label1 = named(new QLabel(QStringLiteral("(ウィンドウを最小化すると機能します。)"), client),
                     QStringLiteral("Label1"));
    c.Label1->setWordWrap(true);
    place(c.Label1, 6000, 600, 1215, 630);
    c.Command9 = button(client, QStringLiteral("Command9"), QStringLiteral("OK(&Q)"));
    place(c.Command9, 6960, 60, 1215, 495);

    // Middle frame with the file pane, the button column and the list column
    c.Frame1 = named(new QFrame(client), QStringLiteral("Frame1"));
    place(c.Frame1, 120, 960, 8055, 5295);
    c.Frame1->hide();
    QWidget *f = c.Frame1;
    c.Command6 = button(f, QStringLiteral("Command6"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    place(c.Command6, 120, 195, 975, 255);
    c.Command7 = button(f, QStringLiteral("Command7"), QStringLiteral("検索してﾘｽﾄに追加"));
    place(c.Command7, 1200, 195, 1695, 255);
    c.Drive1 = named(new list::DriveListBox(f), QStringLiteral("Drive1"));
    place(c.Drive1, 120, 480, 2775, 300);
    c.Dir1 = named(new list::DirListBox(f), QStringLiteral("Dir1"));
    place(c.Dir1, 120, 840, 2775, 1080);
    c.File1 = named(new list::FileListBox(f), QStringLiteral("File1"));
    place(c.File1, 120, 2040, 2775, 2040);
    c.Combo2 = named(new QComboBox(f), QStringLiteral("Combo2"));
    c.Combo2->setEditable(true);
    c.Combo2->setInsertPolicy(QComboBox::NoInsert);
    place(c.Combo2, 120, 4800, 2775, 300);

    c.Command10 = button(f, QStringLiteral("Command10"), QStringLiteral("QPを全て終了"));
    place(c.Command10, 3000, 1305, 975, 375);
    c.Command3 = button(f, QStringLiteral("Command3"), QStringLiteral("見る(&P)"));
    place(c.Command3, 3000, 2040, 975, 375);
    c.Command1 = button(f, QStringLiteral("Command1"), QStringLiteral("追加(&A)"));
    place(c.Command1, 3000, 2520, 975, 375);
    c.Command2 = button(f, QStringLiteral("Command2"), QStringLiteral("削除(Del)"));
    place(c.Command2, 3000, 3600, 975, 375);

    c.Label4 = named(new QLabel(QStringLiteral("ﾘｽﾄ(&I)"), f), QStringLiteral("Label4"));
    place(c.Label4, 4080, 240, 700, 255);
    c.Command8 = button(f, QStringLiteral("Command8"), QStringLiteral("☆(&S)"));
    place(c.Command8, 4800, 195, 780, 255);
    c.Command5[0] = button(f, QStringLiteral("Command5(0)"), QStringLiteral("上へ(&U)"));
    place(c.Command5[0], 5640, 195, 900, 255);
    c.Command5[1] = button(f, QStringLiteral("Command5(1)"), QStringLiteral("下へ(&D)"));
    place(c.Command5[1], 6600, 195, 900, 255);

    c.listModel = new list::WallpaperListModel(this);
    c.List1 = named(new QListView(f), QStringLiteral("List1"));
    c.List1->setModel(c.listModel);
    c.listSelection = c.List1->selectionModel();
    c.List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.List1->setUniformItemSizes(true);
    c.List1->setFont(list::listFont());
    c.List1->setStyleSheet(QStringLiteral("QListView { background: white; }"));
    c.Label4->setBuddy(c.List1);
    place(c.List1, 4080, 480, 3735, 3375);

    auto *positionGroup = new QButtonGroup(this);
    c.Option1[0] = option(f, QStringLiteral("Option1(0)"), QStringLiteral("全体(&T)"));
    c.Option1[1] = option(f, QStringLiteral("Option1(1)"), QStringLiteral("中央(&C)"));
    c.Option1[2] = option(f, QStringLiteral("Option1(2)"), QString());
    place(c.Option1[0], 3960, 3960, 1325, 375);
    place(c.Option1[1], 5285, 3960, 1325, 375);
    place(c.Option1[2], 6610, 3960, 255, 375);
    for (int i = 0; i < 3; ++i)
        positionGroup->addButton(c.Option1[static_cast<size_t>(i)], i);
    c.Option1[0]->setChecked(true);
    c.Command11 = button(f, QStringLiteral("Command11"), QStringLiteral("位置"));
    place(c.Command11, 6865, 4010, 1070, 255);

    c.Picture1 = named(new QWidget(f), QStringLiteral("Picture1"));
    place(c.Picture1, 3960, 4320, 3975, 375);
    auto *rotationGroup = new QButtonGroup(this);
    c.Option3[0] = option(c.Picture1, QStringLiteral("Option3(0)"), QStringLiteral("このまま(&N)"));
    c.Option3[1] = option(c.Picture1, QStringLiteral("Option3(1)"), QStringLiteral("左まわり(&L)"));
    c.Option3[2] = option(c.Picture1, QStringLiteral("Option3(2)"), QStringLiteral("右まわり(&R)"));
    for (int i = 0; i < 3; ++i) {
        place(c.Option3[static_cast<size_t>(i)], i * 1325, 0, 1325, 375);
        rotationGroup->addButton(c.Option3[static_cast<size_t>(i)], i);
    }
    c.Option3[0]->setChecked(true);

    c.Line1 = named(new QFrame(f), QStringLiteral("Line1"));
    c.Line1->setFrameShape(QFrame::HLine);
    place(c.Line1, 4320, 4790, 3240, 20);
    c.Check1 = named(new QCheckBox(QStringLiteral("ランダム(&O)"), f), QStringLiteral("Check1"));
    place(c.Check1, 4080, 4900, 1815, 375);
    c.Check2 = named(new QCheckBox(QStringLiteral("起動時壁紙変更(&K)"), f),
                     QStringLiteral("Check2"));
    place(c.Check2, 6000, 4920, 1815, 375);

    // Bottom line and hidden helpers
    c.Label2 = named(new QLabel(client), QStringLiteral("Label2"));
    c.Label2->setTextFormat(Qt::PlainText);
    place(c.Label2, 120, 6360, 5415, 375);
    c.Image2 = named(new QFrame(client), QStringLiteral("Image2"));
    c.Image2->setFrameShape(QFrame::Box);
    place(c.Image2, 5880, 6360, 2175, 255);
    c.Image2->hide();
    c.Shape2 = named(new QWidget(client), QStringLiteral("Shape2"));
    c.Shape2->setAutoFillBackground(true);
    QPalette bar = c.Shape2->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 255));
    c.Shape2->setPalette(bar);
    place(c.Shape2, 5880, 6360, 0, 255);
    c.Shape2->hide();
    c.Image1 = named(new QWidget(client), QStringLiteral("Image1"));
    place(c.Image1, 0, 0, 9600, 6000);
    c.Image1->setEnabled(false);
    c.Image1->hide();

    c.Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    c.Timer1->setInterval(60000);
}

} // namespace window
