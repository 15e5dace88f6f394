#include "changer/scheduler_rules.h"

namespace changer {

int timerSettingIndex(int16_t n, bool secondsUnit)
{
    if (secondsUnit)
        return n >= 15 ? 2 : n >= 5 ? 1 : 0;
    if (n == kQuitAfterChange)
        return 8;
    return n >= 60 ? 7 : n >= 30 ? 6 : n >= 15 ? 5 : n >= 5 ? 4 : 3;
}

QString countdownCaption(const CountdownInput &in)
{
    if (in.intervalCount == kQuitAfterChange && in.minuteInterval && in.quitPending)
        return QStringLiteral("あと１分で終了");
    if (in.intervalCount == kQuitAfterChange)
        return QStringLiteral("壁紙変更後１分で終了");
    if (in.timerEnabled)
        return QStringLiteral("あと") + QString::number(in.intervalCount - in.tickCount)
                + (in.minutesUnit ? QStringLiteral("分") : QStringLiteral("秒"))
                + QStringLiteral("で次の壁紙");
    return QStringLiteral("手動で切り替えモード");
}

} // namespace changer
