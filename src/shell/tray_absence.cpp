#include "shell/tray_absence.h"

#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"

namespace shell {

namespace {

constexpr char kNoticeGiven[] = "TrayAbsenceNoticeGiven";

} // namespace

QString trayFallbackHelp()
{
    return QStringLiteral("壁紙チェンジャー\n"
                          "左クリック: 次の壁紙\n"
                          "右クリック: メニュー\n"
                          "右ダブルクリック: ウィンドウを開く");
}

QString trayAbsenceNotice()
{
    return QStringLiteral(
            "タスクトレイがないので、Kaleidon のアイコンは画面の右下の小さなウィンドウに出ます。"
            "アプリケーションメニューの「次の壁紙」「プロパティ」「Kaleidonの終了」や、"
            "kaleidon --show でも操作できます。");
}

bool takeTrayAbsenceNotice(platform::RegistryStore &store)
{
    const QString key = QString::fromLatin1(platform::kPlatformKey);
    const QString name = QString::fromLatin1(kNoticeGiven);
    if (store.value(key, name).value_or(QString()) == QLatin1String("1"))
        return false;
    return store.setValue(key, name, QStringLiteral("1"));
}

} // namespace shell
