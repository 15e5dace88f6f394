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

NextEntry nextEntry(const NextEntryInput &in)
{
    NextEntry next{in.selFirst, in.selLast, false};
    if (in.selFirst < in.selLast) {
        for (int i = in.selFirst + 1; i <= in.selLast; ++i) {
            if (in.selected(i)) {
                next.selFirst = static_cast<int16_t>(i);
                break;
            }
        }
        return next;
    }
    if (in.selFirst > in.selLast)
        return next;
    if (!in.random) {
        next.selFirst = in.selFirst + 1 > in.count - 1 ? int16_t{0}
                                                       : static_cast<int16_t>(in.selFirst + 1);
    } else {
        int f = 0;
        for (int draw = 0; draw < kRandomDraws; ++draw) {
            f = static_cast<int>(in.draw() * in.count);
            if (!in.marked(f) && f != in.selFirst)
                break;
        }
        next.selFirst = static_cast<int16_t>(f);
    }
    next.selLast = next.selFirst;
    next.select = true;
    return next;
}

} // namespace changer
