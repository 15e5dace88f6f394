#include "shell/layout_main_window.h"

namespace shell {

namespace {

// The frame height below which the button column moves up.
constexpr int kLowFrame = 4000;

// A move to an invalid size is skipped: the control keeps its place.
void move(QRect &r, int left, int top, int width, int height)
{
    if (width < 0 || height < 0)
        return;
    r = QRect(left, top, width, height);
}

void setWidth(QRect &r, int width)
{
    if (width >= 0)
        r.setWidth(width);
}

void setHeight(QRect &r, int height)
{
    if (height >= 0)
        r.setHeight(height);
}

// Whether a width leaves room for a test text; a text that cannot be measured fits.
bool roomFor(const LayoutInput &in, int width, const QString &test, int margin)
{
    const std::optional<int> textWidth = in.textWidth ? in.textWidth(test) : std::nullopt;
    return !textWidth || width > *textWidth + margin;
}

struct Step
{
    const char16_t *test;
    const char16_t *caption;
};

// Grows a caption step by step while each step's test text fits.
QString grownCaption(const LayoutInput &in, int width, const QString &first,
                     std::initializer_list<Step> steps, int margin)
{
    QString caption = first;
    for (const Step &step : steps) {
        if (!roomFor(in, width, QString::fromUtf16(step.test), margin))
            break;
        caption = QString::fromUtf16(step.caption);
    }
    return caption;
}

QString command7Caption(const LayoutInput &in, int width)
{
    return grownCaption(in, width, QStringLiteral("検索"),
                        {{u"検索してﾘｽﾄに＿＿", u"検索してﾘｽﾄに"},
                         {u"検索してﾘｽﾄに追加＿＿", u"検索してﾘｽﾄに追加"},
                         {u"検索してﾘｽﾄに追加再帰的に＿＿", u"再帰的に検索してﾘｽﾄに追加"},
                         {u"再帰的に検索してﾘｽﾄに追加ｻﾌﾞﾌｫﾙﾀﾞまで再帰的に＿＿",
                          u"ｻﾌﾞﾌｫﾙﾀﾞまで再帰的に検索してﾘｽﾄに追加"}},
                        0);
}

QString command11Caption(const LayoutInput &in, int width)
{
    return grownCaption(in, width, QStringLiteral("指定"),
                        {{u"指定位置＿＿", u"位置指定"},
                         {u"位置指定表示＿＿", u"表示位置指定"},
                         {u"表示位置指定の＿＿", u"表示位置の指定"}},
                        100);
}

} // namespace

MainWindowPlaces designPlaces()
{
    MainWindowPlaces p;
    p.Command9 = QRect(6960, 60, 1215, 495);
    p.Command4 = QRect(3120, 120, 3615, 375);
    p.Label1 = QRect(6000, 600, 1215, 630);
    p.Label2 = QRect(120, 6360, 5415, 375);
    p.Frame1 = QRect(120, 960, 8055, 5295);
    p.Command6 = QRect(120, 195, 975, 255);
    p.Command7 = QRect(1200, 195, 1695, 255);
    p.Drive1 = QRect(120, 480, 2775, 300);
    p.Dir1 = QRect(120, 840, 2775, 1080);
    p.File1 = QRect(120, 2040, 2775, 2040);
    p.Combo2 = QRect(120, 4800, 2775, 300);
    p.Command10 = QRect(3000, 1305, 975, 375);
    p.Command3 = QRect(3000, 2040, 975, 375);
    p.Command1 = QRect(3000, 2520, 975, 375);
    p.Command2 = QRect(3000, 3600, 975, 375);
    p.Label4 = QRect(4080, 240, 700, 240);
    p.Command8 = QRect(4800, 195, 780, 255);
    p.Command5 = {QRect(5640, 195, 900, 255), QRect(6600, 195, 900, 255)};
    p.List1 = QRect(4080, 480, 3735, 3000);
    p.Option1 = {QRect(3960, 3960, 1325, 375), QRect(5285, 3960, 1325, 375),
                 QRect(6610, 3960, 255, 375), QRect(3960, 3585, 1325, 375),
                 QRect(5285, 3585, 1325, 375)};
    p.Command11 = QRect(6865, 4010, 1070, 255);
    p.Picture1 = QRect(3960, 4320, 3975, 375);
    p.Line1 = QLine(4320, 4800, 7560, 4800);
    p.Check1 = QRect(4080, 4900, 1815, 375);
    p.Check2 = QRect(6000, 4920, 1815, 375);
    p.Option3 = {QRect(0, 0, 1325, 375), QRect(1325, 0, 1325, 375), QRect(2650, 0, 1325, 375)};
    return p;
}

LayoutResult LayoutMainWindow(const LayoutInput &in)
{
    LayoutResult out;
    out.places = in.places;
    MainWindowPlaces &p = out.places;
    const int CW = in.clientWidth;
    const int CH = in.clientHeight;
    const int H = p.Option1[0].height();

    // Top strip
    p.Command9.moveLeft(CW - p.Command9.width() - 100);
    const int w4 = p.Command9.left() - p.Command4.left() - 200;
    setWidth(p.Command4, w4);
    out.Command4Caption = roomFor(in, w4, QStringLiteral("この絵を壁紙に(&W)＿"), 100)
            ? QStringLiteral("この絵を壁紙に(&W)")
            : QStringLiteral("壁紙(&W)");
    setWidth(p.Label1, CW - p.Label1.left() - 200);

    // Status line, with the progress bar at its right end
    move(p.Label2, 100, CH - p.Label2.height(), CW - 200, p.Label2.height());
    out.ProgressLeft = CW - in.progressWidth - 100;
    out.ProgressTop = p.Label2.top();

    // Frame
    const int FH = CH - p.Frame1.top() - p.Label2.height() - 100;
    const int FW = CW - 200;
    move(p.Frame1, 100, p.Frame1.top(), FW, FH);

    // Columns
    out.filePaneShown = in.fileBoxVisible;
    int B = 0;
    if (in.fileBoxVisible) {
        // The button column is centred in the frame.
        B = FW / 2 - p.Command1.width() / 2;
    } else {
        // The button column moves under Command6, which stays to bring the pane back.
        B = p.Command6.left();
    }
    const int L = B + p.Command1.width() + 100;
    const int W = CW - L - 300;
    if (in.fileBoxVisible) {
        setWidth(p.Command7, W - p.Command6.width() - 200);
        out.Command7Caption = command7Caption(in, p.Command7.width());
        setWidth(p.Drive1, W);
        setWidth(p.Dir1, W);
        setWidth(p.Combo2, W);
        p.Combo2.moveTop(FH - 100 - p.Combo2.height());
        setWidth(p.File1, W);
        setHeight(p.File1, p.Combo2.top() - p.Dir1.top() - p.Dir1.height() - 200);
    } else {
        out.Command7Caption = command7Caption(in, p.Command7.width());
    }

    // Button column
    const bool low = FH < kLowFrame;
    p.Command10.moveTo(B, low ? 480 : 1305);
    p.Command3.moveTo(B, low ? 1125 : 2040);
    p.Command1.moveTo(B, low ? 1530 : 2520);
    p.Command2.moveTo(B, low ? 1935 : 3600);

    // List column
    p.Label4.moveLeft(L);
    p.Command8.moveLeft(L + 720);
    p.Command5[0].moveLeft(L + 1560);
    p.Command5[1].moveLeft(L + 2520);
    move(p.Check1, L + 100, FH - 100 - p.Check1.height(), W / 2 - 100, p.Check1.height());
    move(p.Check2, p.Check1.left() + p.Check1.width(), p.Check1.top(), p.Check1.width(),
         p.Check1.height());
    p.Line1 = QLine(L + 200, p.Check1.top() - 100, L + W - 200, p.Check1.top() - 100);
    move(p.Picture1, L + 100, p.Line1.y1() - H, W - 200, H);
    const int T = p.Picture1.width() / 3;
    for (int k = 0; k < 3; ++k)
        move(p.Option3[static_cast<size_t>(k)], k * T, 0, T, H);
    move(p.Option1[0], p.Picture1.left() + p.Option3[0].left(), p.Picture1.top() - H, T, H);
    move(p.Option1[1], p.Picture1.left() + p.Option3[1].left(), p.Option1[0].top(), T, H);
    move(p.Option1[2], p.Picture1.left() + p.Option3[2].left(), p.Option1[0].top(), 255, H);
    move(p.Command11, p.Option1[2].left() + p.Option1[2].width(), p.Option1[0].top() + 50,
         T - p.Option1[2].width(), 255);
    out.Command11Caption = command11Caption(in, p.Command11.width());
    // Fit and fill: a row of their own above, under the first two.
    move(p.Option1[3], p.Option1[0].left(), p.Option1[0].top() - H, T, H);
    move(p.Option1[4], p.Option1[1].left(), p.Option1[3].top(), T, H);
    move(p.List1, L, p.List1.top(), W, p.Option1[3].top() - p.List1.top());
    return out;
}

} // namespace shell
