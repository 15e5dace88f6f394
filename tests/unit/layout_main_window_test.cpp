#include "shell/layout_main_window.h"

#include <QList>
#include <QPair>
#include <gtest/gtest.h>

namespace {

using shell::LayoutInput;
using shell::LayoutResult;
using shell::MainWindowPlaces;

// A font where full-width characters are 180 twips (12 pixels at 96 DPI) and ASCII and
// half-width katakana half that.
std::optional<int> fixedWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += (c.unicode() < 0x80 || (c.unicode() >= 0xff61 && c.unicode() <= 0xff9f)) ? 90
                                                                                          : 180;
    return width;
}

struct SizeCase
{
    const char *name;
    int clientWidth;
    int clientHeight;
    bool filePane;
    const char *command4;
    const char *command7; // nullptr: the pane is hidden, its button with it
    const char *command11;
    bool lowButtons; // the frame is lower than 4000 twips
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.name;
}

LayoutResult layOut(int width, int height, bool filePane, shell::TextWidth measure = fixedWidth)
{
    LayoutInput in;
    in.clientWidth = width;
    in.clientHeight = height;
    in.fileBoxVisible = filePane;
    in.progressWidth = 2175;
    in.places = shell::designPlaces();
    in.textWidth = std::move(measure);
    return LayoutMainWindow(in);
}

struct Shown
{
    QString name;
    QRect rect; // client coordinates
    bool inFrame;
};

// Every visible control that shows something, in client coordinates.
QList<Shown> shownControls(const LayoutResult &r)
{
    const MainWindowPlaces &p = r.places;
    const QPoint frame = p.Frame1.topLeft();
    QList<Shown> list;
    auto top = [&](const char *name, QRect rect) {
        list.append({QString::fromUtf8(name), rect, false});
    };
    auto inFrame = [&](const char *name, QRect rect) {
        list.append({QString::fromUtf8(name), rect.translated(frame), true});
    };
    top("Option2(0)", QRect(480, 120, 2535, 375));
    top("Option2(1)", QRect(480, 600, 2535, 375));
    top("Text3", QRect(3120, 600, 735, 375));
    top("Combo1", QRect(3960, 600, 1935, 300));
    top("Command4", p.Command4);
    top("Command9", p.Command9);
    top("Label2", p.Label2);
    inFrame("Command6", p.Command6);
    if (r.filePaneShown) {
        inFrame("Command7", p.Command7);
        inFrame("Drive1", p.Drive1);
        inFrame("Dir1", p.Dir1);
        inFrame("File1", p.File1);
        inFrame("Combo2", p.Combo2);
        inFrame("Command1", p.Command1);
    }
    inFrame("Command10", p.Command10);
    inFrame("Command3", p.Command3);
    inFrame("Command2", p.Command2);
    inFrame("Label4", p.Label4);
    inFrame("Command8", p.Command8);
    inFrame("Command5(0)", p.Command5[0]);
    inFrame("Command5(1)", p.Command5[1]);
    inFrame("List1", p.List1);
    inFrame("Option1(0)", p.Option1[0]);
    inFrame("Option1(1)", p.Option1[1]);
    inFrame("Option1(2)", p.Option1[2]);
    inFrame("Option1(3)", p.Option1[3]);
    inFrame("Option1(4)", p.Option1[4]);
    inFrame("Command11", p.Command11);
    for (int k = 0; k < 3; ++k)
        inFrame(k == 0           ? "Option3(0)"
                        : k == 1 ? "Option3(1)"
                                 : "Option3(2)",
                p.Option3[static_cast<size_t>(k)].translated(p.Picture1.topLeft()));
    inFrame("Line1", QRect(p.Line1.p1(), p.Line1.p2()).normalized());
    inFrame("Check1", p.Check1);
    inFrame("Check2", p.Check2);
    return list;
}

class LayoutSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(LayoutSizeTest, EveryControlInsideNoneOverlapping)
{
    const SizeCase &c = GetParam();
    const LayoutResult r = layOut(c.clientWidth, c.clientHeight, c.filePane);
    const QRect client(0, 0, c.clientWidth, c.clientHeight);
    const QList<Shown> controls = shownControls(r);
    for (const Shown &s : controls) {
        EXPECT_TRUE(client.contains(s.rect)) << s.name.toStdString() << " leaves the window";
        if (s.inFrame) {
            EXPECT_TRUE(r.places.Frame1.contains(s.rect))
                    << s.name.toStdString() << " leaves the frame";
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].rect.intersects(controls[j].rect))
                    << controls[i].name.toStdString() << " overlaps "
                    << controls[j].name.toStdString();
    // The note beside the interval box may reach into the frame only with empty space:
    // it starts above it and ends at the window's right margin.
    EXPECT_LT(r.places.Label1.top(), r.places.Frame1.top());
    EXPECT_EQ(r.places.Label1.right() + 1, c.clientWidth - 200);
}

TEST_P(LayoutSizeTest, CaptionsShortenedWhenThereIsNoRoom)
{
    const SizeCase &c = GetParam();
    const LayoutResult r = layOut(c.clientWidth, c.clientHeight, c.filePane);
    EXPECT_EQ(r.Command4Caption, QString::fromUtf8(c.command4));
    EXPECT_EQ(r.filePaneShown, c.command7 != nullptr);
    if (c.command7) {
        EXPECT_EQ(r.Command7Caption, QString::fromUtf8(c.command7));
    }
    EXPECT_EQ(r.Command11Caption, QString::fromUtf8(c.command11));
}

TEST_P(LayoutSizeTest, ButtonColumnFollowsTheFrameHeight)
{
    const SizeCase &c = GetParam();
    const MainWindowPlaces p = layOut(c.clientWidth, c.clientHeight, c.filePane).places;
    const QList<int> tops
            = {p.Command10.top(), p.Command3.top(), p.Command1.top(), p.Command2.top()};
    EXPECT_EQ(tops,
              c.lowButtons ? QList<int>({480, 1125, 1530, 1935})
                           : QList<int>({1305, 2040, 2520, 3600}));
}

// Client sizes of a window whose menu bar takes 375 twips: the design window
// (8250 x 6765), the smallest that still holds everything (the list's header row
// needs 3420 twips beside the button column; the note beside the interval box ends
// 200 twips from the right edge), a wide and a tall one.
const SizeCase kSizes[] = {
        {"Design", 8250, 6390, true, "この絵を壁紙に(&W)", "検索してﾘｽﾄに追加", "指定", false},
        {"DesignWithoutFilePane", 8250, 6390, false, "この絵を壁紙に(&W)", nullptr,
         "表示位置の指定", false},
        {"Smallest", 8220, 4000, true, "この絵を壁紙に(&W)", "検索してﾘｽﾄに追加", "指定", true},
        {"SmallestWithoutFilePane", 6300, 4000, false, "壁紙(&W)", nullptr, "位置指定", true},
        {"Wide", 15000, 6390, true, "この絵を壁紙に(&W)", "ｻﾌﾞﾌｫﾙﾀﾞまで再帰的に検索してﾘｽﾄに追加",
         "表示位置の指定", false},
        {"WideWithoutFilePane", 15000, 6390, false, "この絵を壁紙に(&W)", nullptr, "表示位置の指定",
         false},
        {"Tall", 8250, 12000, true, "この絵を壁紙に(&W)", "検索してﾘｽﾄに追加", "指定", false},
        {"TallWithoutFilePane", 8250, 12000, false, "この絵を壁紙に(&W)", nullptr, "表示位置の指定",
         false},
        {"FrameJustBelow4000", 8250, 5434, true, "この絵を壁紙に(&W)", "検索してﾘｽﾄに追加", "指定",
         true},
        {"FrameOf4000", 8250, 5435, true, "この絵を壁紙に(&W)", "検索してﾘｽﾄに追加", "指定", false},
};

INSTANTIATE_TEST_SUITE_P(ClientSizes, LayoutSizeTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase> &info) {
                             return std::string(info.param.name);
                         });

// Each caption step is taken exactly when its test text fits: one twip of width decides.
TEST(LayoutCaptions, EachStepAtItsThreshold)
{
    // Command4's room is CW - 4635; "この絵を壁紙に(&W)＿" measures 1800, plus a 100 margin.
    EXPECT_EQ(layOut(6535, 6390, true).Command4Caption, QStringLiteral("壁紙(&W)"));
    EXPECT_EQ(layOut(6536, 6390, true).Command4Caption, QStringLiteral("この絵を壁紙に(&W)"));

    // Command7's width is W - 1175 with W = CW - (CW - 200) / 2 + 487 - 1375.
    auto command7 = [](int width) {
        return layOut(width, 6390, true).Command7Caption;
    };
    auto widthFor = [](int command7Width) {
        // W - 1175 = command7Width with W = CW / 2 - 788 for even CW.
        return 2 * (command7Width + 1175 + 788);
    };
    const QList<QPair<int, const char *>> steps = {
            {1530, "検索"},
            {1890, "検索してﾘｽﾄに"},
            {2610, "検索してﾘｽﾄに追加"},
            {4410, "再帰的に検索してﾘｽﾄに追加"},
    };
    for (const auto &[testWidth, below] : steps) {
        EXPECT_EQ(command7(widthFor(testWidth)), QString::fromUtf8(below)) << testWidth;
        EXPECT_NE(command7(widthFor(testWidth + 1)), QString::fromUtf8(below)) << testWidth;
    }
    EXPECT_EQ(command7(widthFor(4411)), QStringLiteral("ｻﾌﾞﾌｫﾙﾀﾞまで再帰的に検索してﾘｽﾄに追加"));

    // Command11's width is T - 255; its tests have a 100 margin: 1180, 1540, 1720.
    auto command11 = [](int buttonWidth) {
        // Without the file pane W = CW - 1495, T = (W - 200) / 3.
        const int T = buttonWidth + 255;
        return layOut(3 * T + 200 + 1495, 6390, false).Command11Caption;
    };
    EXPECT_EQ(command11(1180), QStringLiteral("指定"));
    EXPECT_EQ(command11(1181), QStringLiteral("位置指定"));
    EXPECT_EQ(command11(1540), QStringLiteral("位置指定"));
    EXPECT_EQ(command11(1541), QStringLiteral("表示位置指定"));
    EXPECT_EQ(command11(1720), QStringLiteral("表示位置指定"));
    EXPECT_EQ(command11(1721), QStringLiteral("表示位置の指定"));
}

TEST(LayoutCaptions, UnmeasurableTextsTakeTheLongerCaption)
{
    const LayoutResult r
            = layOut(6300, 4000, true, [](const QString &) { return std::optional<int>(); });
    EXPECT_EQ(r.Command4Caption, QStringLiteral("この絵を壁紙に(&W)"));
    EXPECT_EQ(r.Command7Caption, QStringLiteral("ｻﾌﾞﾌｫﾙﾀﾞまで再帰的に検索してﾘｽﾄに追加"));
    EXPECT_EQ(r.Command11Caption, QStringLiteral("表示位置の指定"));
}

// The places the layout computes, against the arithmetic written out for the design size.
TEST(LayoutPlaces, DesignSizeWithFilePane)
{
    const LayoutResult r = layOut(8250, 6390, true);
    const MainWindowPlaces &p = r.places;
    // FW 8050, FH 4955, B 3538, L 4613, W 3337, T 1045.
    EXPECT_EQ(p.Command9, QRect(6935, 60, 1215, 495));
    EXPECT_EQ(p.Command4, QRect(3120, 120, 3615, 375));
    EXPECT_EQ(p.Label1, QRect(6000, 600, 2050, 630));
    EXPECT_EQ(p.Label2, QRect(100, 6015, 8050, 375));
    EXPECT_EQ(r.ProgressLeft, 8250 - 2175 - 100);
    EXPECT_EQ(r.ProgressTop, 6015);
    EXPECT_EQ(p.Frame1, QRect(100, 960, 8050, 4955));
    EXPECT_EQ(p.Command7, QRect(1200, 195, 2162, 255));
    EXPECT_EQ(p.Combo2, QRect(120, 4555, 3337, 300));
    EXPECT_EQ(p.File1, QRect(120, 2040, 3337, 2435));
    EXPECT_EQ(p.Command1, QRect(3538, 2520, 975, 375));
    EXPECT_EQ(p.Label4.left(), 4613);
    EXPECT_EQ(p.Command5[1].left(), 4613 + 2520);
    EXPECT_EQ(p.Check1, QRect(4713, 4480, 1568, 375));
    EXPECT_EQ(p.Check2, QRect(6281, 4480, 1568, 375));
    EXPECT_EQ(p.Line1, QLine(4813, 4380, 7750, 4380));
    EXPECT_EQ(p.Picture1, QRect(4713, 4005, 3137, 375));
    EXPECT_EQ(p.Option3[2], QRect(2090, 0, 1045, 375));
    EXPECT_EQ(p.Option1[1], QRect(4713 + 1045, 3630, 1045, 375));
    EXPECT_EQ(p.Option1[2], QRect(4713 + 2090, 3630, 255, 375));
    EXPECT_EQ(p.Command11, QRect(4713 + 2090 + 255, 3680, 790, 255));
    // Fit and fill stand in a row of their own above the first two; the list ends there.
    EXPECT_EQ(p.Option1[3], QRect(4713, 3255, 1045, 375));
    EXPECT_EQ(p.Option1[4], QRect(4713 + 1045, 3255, 1045, 375));
    EXPECT_EQ(p.List1, QRect(4613, 480, 3337, 2775));
}

// In a window too small for them, places that would get a negative size are skipped
// and keep what they had; nothing gets a negative size.
TEST(LayoutPlaces, InvalidPlacesAreSkipped)
{
    const LayoutResult r = layOut(1000, 600, true);
    const MainWindowPlaces design = shell::designPlaces();
    const MainWindowPlaces &p = r.places;
    // CH - 960 - 375 - 100 is negative: the frame stays, and with W negative the columns
    // keep their sizes.
    EXPECT_EQ(p.Frame1, design.Frame1);
    EXPECT_EQ(p.List1, design.List1);
    EXPECT_EQ(p.Check1, design.Check1);
    EXPECT_EQ(p.Label1.width(), design.Label1.width());
    EXPECT_EQ(p.Command4.width(), design.Command4.width());
    EXPECT_EQ(r.Command4Caption, QStringLiteral("壁紙(&W)"));
    // Command7 kept its design width, which still holds the third caption step.
    EXPECT_EQ(p.Command7.width(), design.Command7.width());
    EXPECT_EQ(r.Command7Caption, QStringLiteral("検索してﾘｽﾄに"));
    EXPECT_EQ(r.Command11Caption, QStringLiteral("指定"));
    for (const Shown &s : shownControls(r))
        EXPECT_TRUE(s.rect.width() >= 0 && s.rect.height() >= 0) << s.name.toStdString();
}

// The pane hidden: the button column moves under Command6 and the list widens.
TEST(LayoutPlaces, HiddenFilePaneWidensTheList)
{
    const LayoutResult r = layOut(8250, 6390, false);
    EXPECT_FALSE(r.filePaneShown);
    // L = 120 + 975 + 100.
    EXPECT_EQ(r.places.Command2.left(), 120);
    EXPECT_EQ(r.places.List1, QRect(1195, 480, 8250 - 1195 - 300, 2775));
}

} // namespace
