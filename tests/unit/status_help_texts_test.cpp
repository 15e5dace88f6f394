#include "shell/status_help_texts.h"
#include "support/case_name.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using shell::StatusHelpInput;

// One help number in one state, and the line it writes.
struct HelpCase
{
    const char *name;
    int16_t id;
    std::function<void(StatusHelpInput &)> state;
    const char *text;
};

void PrintTo(const HelpCase &c, std::ostream *out)
{
    *out << c.name;
}

class StatusHelpTextTest : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(StatusHelpTextTest, WritesTheLine)
{
    StatusHelpInput in;
    if (GetParam().state)
        GetParam().state(in);
    EXPECT_EQ(shell::statusHelpText(static_cast<core::StatusHelpId>(GetParam().id), in),
              QString::fromUtf8(GetParam().text));
}

const auto kNone = std::function<void(StatusHelpInput &)>();

const HelpCase kCases[] = {
        {"Blank", 0, kNone, " "},
        {"Working", 1, kNone, "さぎょうちゅう..."},
        {"Shown", 2, kNone, "画像を表示しました。"},
        {"Manual", 3, kNone, "壁紙を自動で切り替えません。"},
        {"Timed", 4, kNone, "ウィンドウが最小化されている間だけ、壁紙を自動的に切り替えます。"},
        {"IntervalMinutes", 5,
         [](StatusHelpInput &in) {
             in.intervalCount = 15;
             in.intervalUnit = QStringLiteral("分で切り替え");
         },
         "何分ごとに切り替えるのか、数字で入力して下さい。（半角）  今の設定は 15分で切り替え"},
        {"IntervalSeconds", 5,
         [](StatusHelpInput &in) {
             in.intervalCount = 3;
             in.intervalUnit = QStringLiteral("秒で切り替え");
         },
         "何分ごとに切り替えるのか、数字で入力して下さい。（半角）  今の設定は 3秒で切り替え"},
        {"ApplyNothingInHand", 6, kNone,
         "ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを今すぐ壁紙にします。"},
        {"ApplyThisPicture", 6, [](StatusHelpInput &in) { in.picturePath = "/p/a.jpg"; },
         "/p/a.jpgを壁紙にします。"},
        {"ApplyTheNextPicture", 6,
         [](StatusHelpInput &in) {
             in.picturePath = "/p/a.jpg";
             in.currentShown = true;
         },
         "/p/a.jpgの次の画像を壁紙にします。"},
        {"EmptyList", 7, kNone, "壁紙にする順番と方向を決めるﾘｽﾄです。"},
        {"ListFocusSelectedRandomListDirection", 7,
         [](StatusHelpInput &in) {
             in.listCount = 9;
             in.focusRow = 3;
             in.focusSelected = true;
             in.random = true;
             in.notRotate = true;
             in.lastShownIndex = 7;
         },
         "4番目が選択されています。ランダムな順番で壁紙になります。方向はﾘｽﾄのとうりです。8番目が"
         "表示（または壁紙に）されました。"},
        {"ListRandomDirection", 7,
         [](StatusHelpInput &in) {
             in.listCount = 9;
             in.focusRow = 3;
             in.random = true;
         },
         "壁紙にする順番や方向を決めるﾘｽﾄです。ランダムな順番で壁紙になります。方向もランダムで"
         "す。1番目が表示（または壁紙に）されました。"},
        {"ListNoFocus", 7,
         [](StatusHelpInput &in) {
             in.listCount = 2;
             in.lastShownIndex = 1;
         },
         "壁紙にする順番や方向を決めるﾘｽﾄです。2番目が表示（または壁紙に）されました。"},
        {"AddSomethingSelected", 8, [](StatusHelpInput &in) { in.fileSelected = true; },
         "ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。"},
        {"AddNothingSelected", 8, kNone,
         "ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。今選択されているものはありません。"},
        {"ShowNothingInHand", 9, kNone, "ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを表示にします。"},
        {"ShowThisPicture", 9, [](StatusHelpInput &in) { in.picturePath = "/p/b.gif"; },
         "/p/b.gifを表示します。"},
        {"ShowTheNextPicture", 9,
         [](StatusHelpInput &in) {
             in.picturePath = "/p/b.gif";
             in.currentShown = true;
         },
         "/p/b.gifの次の画像を表示します。"},
        {"DeleteSomethingSelected", 10, [](StatusHelpInput &in) { in.listSelected = true; },
         "ﾘｽﾄで選択されているものをﾘｽﾄから削除します。"},
        {"DeleteNothingSelected", 10, kNone,
         "ﾘｽﾄで選択されたものをﾘｽﾄから削除します。今選択されているものはありません。"},
        {"Tile", 11, kNone, "壁紙にするとき全体にしきつめます。"},
        {"Centre", 12, kNone, "壁紙にするとき中央に表示します。"},
        {"Fit", 13, kNone,
         "壁紙にするとき画像全体が画面に収まるように拡大・縮小し、まわりを背景色にします。"},
        {"Fill", 14, kNone,
         "壁紙にするとき画面全体を覆うように拡大・縮小し、はみ出した部分を切り取ります。"},
        {"OrderList", 15, kNone,
         "壁紙にする順番をﾘｽﾄ順かランダムにします。今の設定は順番ﾘｽﾄ順になります。"},
        {"OrderRandomListDirection", 15,
         [](StatusHelpInput &in) {
             in.random = true;
             in.notRotate = true;
         },
         "壁紙にする順番をﾘｽﾄ順かランダムにします。今の設定は順番はランダム、しきつめる時の方向は"
         "ﾘｽﾄのとうりです。"},
        {"OrderRandomDirection", 15, [](StatusHelpInput &in) { in.random = true; },
         "壁紙にする順番をﾘｽﾄ順かランダムにします。今の設定は順番もしきつめる時の方向もランダム"
         "になります。"},
        {"StartChangeOn", 16, [](StatusHelpInput &in) { in.startChange = true; },
         "起動時に壁紙を変更するかどうかのチェックです。今の設定は起動時に壁紙を変更します。"},
        {"StartChangeOff", 16, kNone,
         "起動時に壁紙を変更するかどうかのチェックです。今の設定は起動時に壁紙を変更しません。"},
        {"AsItIs", 17, kNone, "このままの方向で壁紙にします。"},
        {"Left", 18, kNone, "左回りに９０度回転させて壁紙にします。"},
        {"Right", 19, kNone, "右回りに９０度回転させて壁紙にします。"},
        {"FileBox", 20, kNone, "ここからﾘｽﾄに加えるファイルを選択して下さい。"},
        {"Up", 21, kNone, "ﾘｽﾄで選択されたものの順番を一つ上に上げます。"},
        {"Down", 22, kNone, "ﾘｽﾄで選択されたものの順番を一つ下に下げます。"},
        {"FilePane", 23, kNone, "ﾌｧｲﾙﾎﾞｯｸｽを非表示にしてをﾘｽﾄﾎﾞｯｸｽを広げられます。"},
        {"Search", 24, [](StatusHelpInput &in) { in.folder = "/home/u/絵/"; },
         "/home/u/絵/ 以下を再帰的に検索して画像ファイルをﾘｽﾄに追加します。"},
        {"Star", 25, kNone, "ﾘｽﾄで選択されているものの☆を付けたり消したりします。"},
        {"Ok", 26, kNone, "設定を有効にしてウィンドウを最小化します。"},
        {"QuitViewers", 27, kNone, "起動しているＱＰを全て終了します。"},
        {"Assigned", 28, kNone, "壁紙にするとき任意の位置に配置します。"},
        {"OutOfTable", 29, kNone, ""},
        {"StartUpMarker", 99, kNone, ""},
};

INSTANTIATE_TEST_SUITE_P(Numbers, StatusHelpTextTest, ::testing::ValuesIn(kCases),
                         testing_support::CaseName());

} // namespace
