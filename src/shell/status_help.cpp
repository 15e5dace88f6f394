#include "shell/status_help.h"

#include "core/form1_controls.h"
#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/file_list_box.h"
#include "list/wallpaper_list_model.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>

namespace shell {

StatusHelp::StatusHelp(core::MainState &state, core::Form1Controls &controls)
    : state_(state), controls_(controls)
{ }

void StatusHelp::message(int16_t messageId)
{
    if (!state_.StatusHelpOn || messageId == state_.LastHelpIndex)
        return;
    if (controls_.Form1->cursor().shape() == Qt::SizeVerCursor)
        controls_.Form1->setCursor(Qt::ArrowCursor);
    controls_.Label2->setText(text(messageId));
    state_.LastHelpIndex = messageId;
}

QString StatusHelp::picturePath() const
{
    return picturePath_ ? picturePath_() : QString();
}

QString StatusHelp::listText() const
{
    const core::Form1Controls &c = controls_;
    if (c.listModel->rowCount() == 0)
        return QStringLiteral("壁紙にする順番と方向を決めるﾘｽﾄです。");
    const QModelIndex focus = c.listSelection->currentIndex();
    QString a = focus.isValid() && c.listSelection->isSelected(focus)
            ? QString::number(focus.row() + 1) + QStringLiteral("番目が選択されています。")
            : QStringLiteral("壁紙にする順番や方向を決めるﾘｽﾄです。");
    QString b;
    if (c.Check1->isChecked())
        b = QStringLiteral("ランダムな順番で壁紙になります。")
                + (c.mnuNotRotate->isChecked() ? QStringLiteral("方向はﾘｽﾄのとうりです。")
                                               : QStringLiteral("方向もランダムです。"));
    return a + b + QString::number(state_.LastShownIndex + 1)
            + QStringLiteral("番目が表示（または壁紙に）されました。");
}

QString StatusHelp::text(int16_t messageId) const
{
    const core::Form1Controls &c = controls_;
    switch (messageId) {
    case 0:
        return QStringLiteral(" ");
    case 1:
        return QStringLiteral("さぎょうちゅう...");
    case 2:
        return QStringLiteral("画像を表示しました。");
    case 3:
        return QStringLiteral("壁紙を自動で切り替えません。");
    case 4:
        return QStringLiteral("ウィンドウが最小化されている間だけ、壁紙を自動的に切り替えます。");
    case 5:
        return QStringLiteral(
                       "何分ごとに切り替えるのか、数字で入力して下さい。（半角）  今の設定は ")
                + QString::number(state_.IntervalCount) + c.Combo1->currentText();
    case 6: {
        const QString p = picturePath();
        if (p.isEmpty())
            return QStringLiteral("ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを今すぐ壁紙にします。");
        return p
                + (state_.CurrentShown != 0 ? QStringLiteral("の次の画像を壁紙にします。")
                                            : QStringLiteral("を壁紙にします。"));
    }
    case 7:
        return listText();
    case 8:
        return c.File1->selectedItems().isEmpty()
                ? QStringLiteral(
                        "ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。今選択されているものはありません。")
                : QStringLiteral("ﾌｧｲﾙで選択されたものをﾘｽﾄに加えます。");
    case 9: {
        const QString p = picturePath();
        if (p.isEmpty())
            return QStringLiteral("ﾌｧｲﾙかﾘｽﾄで選択状態にされているものを表示にします。");
        return p
                + (state_.CurrentShown != 0 ? QStringLiteral("の次の画像を表示します。")
                                            : QStringLiteral("を表示します。"));
    }
    case 10:
        return c.listSelection->hasSelection()
                ? QStringLiteral("ﾘｽﾄで選択されているものをﾘｽﾄから削除します。")
                : QStringLiteral("ﾘｽﾄで選択されたものをﾘｽﾄから削除します。今選択されているものはあ"
                                 "りません。");
    case 11:
        return QStringLiteral("壁紙にするとき全体にしきつめます。");
    case 12:
        return QStringLiteral("壁紙にするとき中央に表示します。");
    case 15: {
        QString tail = QStringLiteral("ﾘｽﾄ順になります。");
        if (c.Check1->isChecked())
            tail = c.mnuNotRotate->isChecked()
                    ? QStringLiteral("はランダム、しきつめる時の方向はﾘｽﾄのとうりです。")
                    : QStringLiteral("もしきつめる時の方向もランダムになります。");
        return QStringLiteral("壁紙にする順番をﾘｽﾄ順かランダムにします。今の設定は順番") + tail;
    }
    case 16:
        return QStringLiteral("起動時に壁紙を変更するかどうかのチェックです。今の設定は起動時に壁紙"
                              "を変更しま")
                + (c.Check2->isChecked() ? QStringLiteral("す。") : QStringLiteral("せん。"));
    case 17:
        return QStringLiteral("このままの方向で壁紙にします。");
    case 18:
        return QStringLiteral("左回りに９０度回転させて壁紙にします。");
    case 19:
        return QStringLiteral("右回りに９０度回転させて壁紙にします。");
    case 20:
        return QStringLiteral("ここからﾘｽﾄに加えるファイルを選択して下さい。");
    case 21:
        return QStringLiteral("ﾘｽﾄで選択されたものの順番を一つ上に上げます。");
    case 22:
        return QStringLiteral("ﾘｽﾄで選択されたものの順番を一つ下に下げます。");
    case 23:
        return QStringLiteral("ﾌｧｲﾙﾎﾞｯｸｽを非表示にしてをﾘｽﾄﾎﾞｯｸｽを広げられます。");
    case 24: {
        QString folder = c.Dir1->path();
        if (!folder.endsWith(u'/'))
            folder += u'/';
        return folder + QStringLiteral(" 以下を再帰的に検索して画像ファイルをﾘｽﾄに追加します。");
    }
    case 25:
        return QStringLiteral("ﾘｽﾄで選択されているものの☆を付けたり消したりします。");
    case 26:
        return QStringLiteral("設定を有効にしてウィンドウを最小化します。");
    case 27:
        return QStringLiteral("起動しているＱＰを全て終了します。");
    case 28:
        return QStringLiteral("壁紙にするとき任意の位置に配置します。");
    default:
        return QString();
    }
}

} // namespace shell
