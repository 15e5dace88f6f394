#include "shell/status_help_texts.h"

namespace shell {

namespace {

QString listText(const StatusHelpInput &in)
{
    if (in.listCount == 0)
        return QStringLiteral("壁紙にする順番と方向を決めるﾘｽﾄです。");
    const QString a = in.focusRow >= 0 && in.focusSelected
            ? QString::number(in.focusRow + 1) + QStringLiteral("番目が選択されています。")
            : QStringLiteral("壁紙にする順番や方向を決めるﾘｽﾄです。");
    QString b;
    if (in.random)
        b = QStringLiteral("ランダムな順番で壁紙になります。")
                + (in.notRotate ? QStringLiteral("方向はﾘｽﾄのとうりです。")
                                : QStringLiteral("方向もランダムです。"));
    return a + b + QString::number(in.lastShownIndex + 1)
            + QStringLiteral("番目が表示（または壁紙に）されました。");
}

} // namespace

QString statusHelpText(core::StatusHelpId messageId, const StatusHelpInput &in)
{
    using Id = core::StatusHelpId;
    switch (messageId) {
    case Id::Blank:
        return QStringLiteral(" ");
    case Id::Working:
        return QStringLiteral("さぎょうちゅう...");
    case Id::PictureShown:
        return QStringLiteral("画像を表示しました。");
    case Id::ManualMode:
        return QStringLiteral("壁紙を自動で切り替えません。");
    case Id::TimedMode:
        return QStringLiteral("ウィンドウが最小化されている間だけ、壁紙を自動的に切り替えます。");
    case Id::Interval:
        return QStringLiteral(
                       "何分ごとに切り替えるのか、数字で入力して下さい。（半角）  今の設定は ")
                + QString::number(in.intervalCount) + in.intervalUnit;
    case Id::Apply: {
        const QString &p = in.picturePath;
        if (p.isEmpty())
            return QStringLiteral("ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを今すぐ壁紙にします。");
        return p
                + (in.currentShown ? QStringLiteral("の次の画像を壁紙にします。")
                                   : QStringLiteral("を壁紙にします。"));
    }
    case Id::List:
        return listText(in);
    case Id::Add:
        return !in.fileSelected ? QStringLiteral(
                       "ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。今選択されているものはありません。")
                                : QStringLiteral("ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。");
    case Id::Show: {
        const QString &p = in.picturePath;
        if (p.isEmpty())
            return QStringLiteral("ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを表示にします。");
        return p
                + (in.currentShown ? QStringLiteral("の次の画像を表示します。")
                                   : QStringLiteral("を表示します。"));
    }
    case Id::Delete:
        return in.listSelected
                ? QStringLiteral("ﾘｽﾄで選択されているものをﾘｽﾄから削除します。")
                : QStringLiteral("ﾘｽﾄで選択されたものをﾘｽﾄから削除します。今選択されているものはあ"
                                 "りません。");
    case Id::Tile:
        return QStringLiteral("壁紙にするとき全体にしきつめます。");
    case Id::Center:
        return QStringLiteral("壁紙にするとき中央に表示します。");
    case Id::Fit:
        return QStringLiteral(
                "壁紙にするとき画像全体が画面に収まるように拡大・縮小し、まわりを背景色"
                "にします。");
    case Id::Fill:
        return QStringLiteral(
                "壁紙にするとき画面全体を覆うように拡大・縮小し、はみ出した部分を切り取"
                "ります。");
    case Id::Order: {
        QString tail = QStringLiteral("ﾘｽﾄ順になります。");
        if (in.random)
            tail = in.notRotate
                    ? QStringLiteral("はランダム、しきつめる時の方向はﾘｽﾄのとうりです。")
                    : QStringLiteral("もしきつめる時の方向もランダムになります。");
        return QStringLiteral("壁紙にする順番をﾘｽﾄ順かランダムにします。今の設定は順番") + tail;
    }
    case Id::StartChange:
        return QStringLiteral("起動時に壁紙を変更するかどうかのチェックです。今の設定は起動時に壁紙"
                              "を変更しま")
                + (in.startChange ? QStringLiteral("す。") : QStringLiteral("せん。"));
    case Id::NoRotation:
        return QStringLiteral("このままの方向で壁紙にします。");
    case Id::RotateLeft:
        return QStringLiteral("左回りに９０度回転させて壁紙にします。");
    case Id::RotateRight:
        return QStringLiteral("右回りに９０度回転させて壁紙にします。");
    case Id::FileBox:
        return QStringLiteral("ここからﾘｽﾄに加えるファイルを選択して下さい。");
    case Id::MoveUp:
        return QStringLiteral("ﾘｽﾄで選択されたものの順番を一つ上に上げます。");
    case Id::MoveDown:
        return QStringLiteral("ﾘｽﾄで選択されたものの順番を一つ下に下げます。");
    case Id::FilePane:
        return QStringLiteral("ﾌｧｲﾙﾎﾞｯｸｽを非表示にしてをﾘｽﾄﾎﾞｯｸｽを広げられます。");
    case Id::Search:
        return in.folder + QStringLiteral(" 以下を再帰的に検索して画像ファイルをﾘｽﾄに追加します。");
    case Id::Star:
        return QStringLiteral("ﾘｽﾄで選択されているものの☆を付けたり消したりします。");
    case Id::Ok:
        return QStringLiteral("設定を有効にしてウィンドウを最小化します。");
    case Id::QuitViewers:
        return QStringLiteral("起動しているＱＰを全て終了します。");
    case Id::Assigned:
        return QStringLiteral("壁紙にするとき任意の位置に配置します。");
    default:
        return QString();
    }
}

} // namespace shell
