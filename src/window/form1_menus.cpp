// The menu bar and the tray menu, every entry named by its program name.
#include "window/form1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace window {

namespace {

QAction *entry(QMenu *menu, const QString &name, const QString &caption,
               const QKeySequence &key = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

QAction *separator(QMenu *menu, const QString &name = {})
{
    QAction *action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

QMenu *submenu(QWidget *parent, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    menu->setAccessibleName(caption);
    return menu;
}

QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

struct TimerEntry
{
    const char *menuCaption;
    const char *trayCaption;
    QKeySequence key;
};

const TimerEntry kTimerEntries[9] = {
        {"１秒", "１秒", {}},
        {"５秒", "5秒", QKeySequence(Qt::Key_F2)},
        {"15秒", "15秒", QKeySequence(Qt::Key_F3)},
        {"１分", "1分", QKeySequence(Qt::Key_F4)},
        {"５分", "5分", QKeySequence(Qt::Key_F5)},
        {"１５分", "15分", QKeySequence(Qt::Key_F6)},
        {"３０分", "３０分", QKeySequence(Qt::Key_F7)},
        {"６０分", "６０分", QKeySequence(Qt::Key_F8)},
        {"999分(壁紙変更のあと１分したら終了)", "999分(壁紙変更のあと１分したら終了)",
         QKeySequence(Qt::Key_F9)},
};

} // namespace

void Form1::buildMenus()
{
    buildFileMenu();
    buildListMenu();
    buildOptionMenu();
    Form1Controls &c = controls_;
    QMenuBar *bar = menuBar();
    bar->setAccessibleName(QStringLiteral("メニュー バー"));
    auto topLevel = [bar](const QString &name, const QString &caption) {
        QAction *action = bar->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    c.mnuPreviousWallpaperButton
            = topLevel(QStringLiteral("mnuPreviousWallpaperButton"), QStringLiteral("前の壁紙"));
    c.mnuNextWallpaperButton
            = topLevel(QStringLiteral("mnuNextWallpaperButton"), QStringLiteral("次の壁紙"));
    c.mnuResizeButton = topLevel(QStringLiteral("mnuResizeButton"), QStringLiteral("縮小"));
    c.mnuRemoveItemButton
            = topLevel(QStringLiteral("mnuRemoveItemButton"), QStringLiteral("ﾘｽﾄから削除"));
    buildTrayMenu();
    buildHelpMenu();
}

void Form1::buildFileMenu()
{
    Form1Controls &c = controls_;
    c.mnuCommand = submenu(this, QStringLiteral("mnuCommand"), QStringLiteral("ﾌｧｲﾙ"));
    menuBar()->addMenu(c.mnuCommand);
    QMenu *m = c.mnuCommand;
    c.mnuLoadSettingOtherFile = entry(m, QStringLiteral("mnuLoadSettingOtherFile"),
                                      QStringLiteral("他のﾘｽﾄを読み込む"));
    c.mnuSaveSettingOtherFile = entry(m, QStringLiteral("mnuSaveSettingOtherFile"),
                                      QStringLiteral("名前を付けてﾘｽﾄを保存"));
    c.EditByNotepad = entry(m, QStringLiteral("EditByNotepad"), QStringLiteral("ﾘｽﾄをｴﾃﾞｨﾀに送る"));
    for (int i = 0; i < 10; ++i) {
        QAction *a = entry(m, indexed("ListFileArray", i), QString());
        a->setCheckable(true);
        a->setVisible(false);
        c.ListFileArray[static_cast<size_t>(i)] = a;
    }
    c.DeleteListFileArray = entry(m, QStringLiteral("DeleteListFileArray"),
                                  QStringLiteral("  これらのメニューを消す"));
    c.DeleteListFileArray->setVisible(false);
    c.mnuCommandHighfun = separator(m, QStringLiteral("mnuCommandHighfun"));
    c.mnuCommandHighfun->setVisible(false);
    separator(m);
    c.mnuSaveSetting = entry(m, QStringLiteral("mnuSaveSetting"), QStringLiteral("ﾘｽﾄの上書き保存"),
                             QKeySequence(Qt::CTRL | Qt::Key_S));
    separator(m);
    c.MakeBatFile = entry(m, QStringLiteral("MakeBatFile"),
                          QStringLiteral("ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る"));
    separator(m);
    c.mnuExit = entry(m, QStringLiteral("mnuExit"), QStringLiteral("変更を保存しないで終了"));
    c.mnuQuit = entry(m, QStringLiteral("mnuQuit"), QStringLiteral("Kaleidonの終了 (Alt+F4)"));
}

void Form1::buildListMenu()
{
    Form1Controls &c = controls_;
    c.mnuCommandHighfun2
            = submenu(this, QStringLiteral("mnuCommandHighfun2"), QStringLiteral("ﾘｽﾄ"));
    menuBar()->addMenu(c.mnuCommandHighfun2);
    QMenu *m = c.mnuCommandHighfun2;
    c.mnuCommandNextWallPaper
            = entry(m, QStringLiteral("mnuCommandNextWallPaper"), QStringLiteral("次の壁紙"),
                    QKeySequence(Qt::CTRL | Qt::Key_N));
    c.mnuCommandPreviousWallPaper
            = entry(m, QStringLiteral("mnuCommandPreviousWallPaper"), QStringLiteral("前の壁紙"));
    c.RemoveWallPaper = entry(m, QStringLiteral("RemoveWallPaper"), QStringLiteral("壁紙をはずす"));
    separator(m);
    c.ListSort = submenu(this, QStringLiteral("ListSort"), QStringLiteral("ﾘｽﾄをソート"));
    m->addMenu(c.ListSort);
    c.ListSortDirectory
            = entry(c.ListSort, QStringLiteral("ListSortDirectory"), QStringLiteral("フォルダで"));
    c.ListSortFilename
            = entry(c.ListSort, QStringLiteral("ListSortFilename"), QStringLiteral("ファイル名で"));
    c.ListSortExtention
            = entry(c.ListSort, QStringLiteral("ListSortExtention"), QStringLiteral("拡張子で"));
    c.AllClearStarOfList
            = entry(m, QStringLiteral("AllClearStarOfList"), QStringLiteral("ﾘｽﾄの全ての☆を消す"));
    c.AllClearSelectOfList = entry(m, QStringLiteral("AllClearSelectOfList"),
                                   QStringLiteral("ﾘｽﾄの全ての選択を解除"));
    c.AllSelectOfList
            = entry(m, QStringLiteral("AllSelectOfList"), QStringLiteral("ﾘｽﾄを全て選択"));
    c.AllRemoveOfList
            = entry(m, QStringLiteral("AllRemoveOfList"), QStringLiteral("ﾘｽﾄを全て削除"));
    separator(m);
    c.ManyFileAddToList = entry(m, QStringLiteral("ManyFileAddToList"),
                                QStringLiteral("ｻﾌﾞﾃﾞｨﾚｸﾄﾘまで再帰的に検索してﾘｽﾄに追加"));
    c.ListFileCheck = entry(m, QStringLiteral("ListFileCheck"),
                            QStringLiteral("ﾘｽﾄのﾌｧｲﾙが本当に存在するかﾁｪｯｸする"));
}

void Form1::buildOptionMenu()
{
    Form1Controls &c = controls_;
    c.mnuOption = submenu(this, QStringLiteral("mnuOption"), QStringLiteral("ｵﾌﾟｼｮﾝ"));
    menuBar()->addMenu(c.mnuOption);
    QMenu *m = c.mnuOption;
    c.mnuOption2[0] = entry(m, indexed("mnuOption2", 0), QStringLiteral("手動で切り替え"),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    c.mnuOption2[1] = entry(m, indexed("mnuOption2", 1), QStringLiteral("時間で自動切り替え"),
                            QKeySequence(Qt::CTRL | Qt::Key_H));
    c.mnuTimerSet = submenu(this, QStringLiteral("mnuTimerSet"), QStringLiteral("時間設定"));
    m->addMenu(c.mnuTimerSet);
    for (int i = 0; i < 9; ++i)
        c.mnuTimerSetting[static_cast<size_t>(i)]
                = entry(c.mnuTimerSet, indexed("mnuTimerSetting", i),
                        QString::fromUtf8(kTimerEntries[i].menuCaption), kTimerEntries[i].key);
    separator(m);
    c.mnuCheck2 = entry(m, QStringLiteral("mnuCheck2"), QStringLiteral("起動時壁紙変更"),
                        QKeySequence(Qt::CTRL | Qt::Key_K));
    c.mnuCheck1 = entry(m, QStringLiteral("mnuCheck1"), QStringLiteral("ランダム"),
                        QKeySequence(Qt::CTRL | Qt::Key_O));
    c.mnuNotRotate
            = entry(m, QStringLiteral("mnuNotRotate"), QStringLiteral("方向はランダムにしない"));
    c.mnuBackgroundColor
            = entry(m, QStringLiteral("mnuBackgroundColor"), QStringLiteral("背景色の設定"));
    separator(m);
    c.mnuSetWindowPosAlltimeTopMost = entry(m, QStringLiteral("mnuSetWindowPosAlltimeTopMost"),
                                            QStringLiteral("常に手前に表示"));
    c.mnuAutostart = entry(m, QStringLiteral("mnuAutostart"), QStringLiteral("ﾛｸﾞｲﾝ時に起動"));
    for (QAction *a : {c.mnuOption2[0], c.mnuOption2[1], c.mnuCheck1, c.mnuCheck2, c.mnuNotRotate,
                       c.mnuSetWindowPosAlltimeTopMost, c.mnuAutostart})
        a->setCheckable(true);
    for (QAction *a : c.mnuTimerSetting)
        a->setCheckable(true);
    // Timed mode is on at design.
    c.mnuOption2[1]->setChecked(true);
}

void Form1::buildTrayMenu()
{
    Form1Controls &c = controls_;
    c.mnuTray = submenu(this, QStringLiteral("mnuTray"), QStringLiteral("タスクトレイのメニュー"));
    QMenu *m = c.mnuTray;
    c.mnuDisplay = entry(m, QStringLiteral("mnuDisplay"), QStringLiteral("あと３分で次の壁紙"));
    separator(m);
    c.mnuTrayCheck2 = entry(m, QStringLiteral("mnuTrayCheck2"), QStringLiteral("起動時壁紙変更"));
    c.mnuTrayCheck1 = entry(m, QStringLiteral("mnuTrayCheck1"), QStringLiteral("ランダム"));
    separator(m);
    c.mnuTrayOption2[0] = entry(m, indexed("mnuTrayOption2", 0), QStringLiteral("手動で切り替え"));
    c.mnuTrayOption2[1]
            = entry(m, indexed("mnuTrayOption2", 1), QStringLiteral("時間で自動切り替え"));
    c.mnuTrayTimerSet
            = submenu(this, QStringLiteral("mnuTrayTimerSet"), QStringLiteral("時間設定"));
    m->addMenu(c.mnuTrayTimerSet);
    for (int i = 0; i < 9; ++i) {
        QAction *a = entry(c.mnuTrayTimerSet, indexed("mnuTrayTimerSetting", i),
                           QString::fromUtf8(kTimerEntries[i].trayCaption));
        a->setCheckable(true);
        c.mnuTrayTimerSetting[static_cast<size_t>(i)] = a;
    }
    separator(m);
    c.mnuTrayLoadSetting = submenu(this, QStringLiteral("mnuTrayLoadSetting"),
                                   QStringLiteral("他のﾘｽﾄを読み込む"));
    m->addMenu(c.mnuTrayLoadSetting);
    for (int i = 0; i < 10; ++i) {
        QAction *a = entry(c.mnuTrayLoadSetting, indexed("mnuListFileArray", i), QString());
        a->setCheckable(true);
        a->setVisible(false);
        c.mnuListFileArray[static_cast<size_t>(i)] = a;
    }
    c.mnuDeleteListFileArray = entry(c.mnuTrayLoadSetting, QStringLiteral("mnuDeleteListFileArray"),
                                     QStringLiteral("  これらのメニューを消す"));
    c.mnuDeleteListFileArray->setVisible(false);
    c.mnuOtherListFile = entry(c.mnuTrayLoadSetting, QStringLiteral("mnuOtherListFile"),
                               QStringLiteral("  その他のﾌｧｲﾙ"));
    c.mnuTraySaveSetting
            = entry(m, QStringLiteral("mnuTraySaveSetting"), QStringLiteral("ﾘｽﾄの上書き保存"));
    separator(m);
    c.mnuCommand2
            = entry(m, QStringLiteral("mnuCommand2"), QStringLiteral("この絵をﾘｽﾄからはずす"));
    c.mnuTrayHighfun4 = separator(m, QStringLiteral("mnuTrayHighfun4"));
    c.mnuSizeNormal = entry(m, QStringLiteral("mnuSizeNormal"), QStringLiteral("プロパティ"));
    c.mnuPreviousWallpaper
            = entry(m, QStringLiteral("mnuPreviousWallpaper"), QStringLiteral("前の壁紙"));
    c.mnuNextWallpaper = entry(m, QStringLiteral("mnuNextWallpaper"), QStringLiteral("次の壁紙"));
    separator(m);
    c.mnuEnd = entry(m, QStringLiteral("mnuEnd"), QStringLiteral("Kaleidonの終了"));
    for (QAction *a : {c.mnuTrayCheck1, c.mnuTrayCheck2, c.mnuTrayOption2[0], c.mnuTrayOption2[1]})
        a->setCheckable(true);
    c.mnuTrayOption2[1]->setChecked(true);
}

void Form1::buildHelpMenu()
{
    Form1Controls &c = controls_;
    c.mnuHelp = submenu(this, QStringLiteral("mnuHelp"), QStringLiteral("ﾍﾙﾌﾟ"));
    menuBar()->addMenu(c.mnuHelp);
    c.mnuHelpContext = entry(c.mnuHelp, QStringLiteral("mnuHelpContext"), QStringLiteral("目次"),
                             QKeySequence(Qt::Key_F1));
    c.mnuHelpFinder
            = entry(c.mnuHelp, QStringLiteral("mnuHelpFinder"), QStringLiteral("トピックの検索"));
    separator(c.mnuHelp, QStringLiteral("mnuHelpHighfun"));
    c.mnuPrintVersion = entry(c.mnuHelp, QStringLiteral("mnuPrintVersion"),
                              QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"), QKeySequence(Qt::Key_F12));
}

} // namespace window
