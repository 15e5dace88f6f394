#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace changer {

inline constexpr int kMinuteInterval = 60000;
inline constexpr int kSecondInterval = 1000;
// The interval that changes once and quits a minute later.
inline constexpr int16_t kQuitAfterChange = 999;

// The nine interval entries of the option and tray menus.
struct TimerRow
{
    int16_t count;
    int unitIndex; // Combo1: 0 minutes, 1 seconds
};
inline constexpr std::array<TimerRow, 9> kTimerRows{{
        {1, 1},
        {5, 1},
        {15, 1},
        {1, 0},
        {5, 0},
        {15, 0},
        {30, 0},
        {60, 0},
        {999, 0},
}};

// The interval entry that matches a count and unit.
int timerSettingIndex(int16_t intervalCount, bool secondsUnit);

struct CountdownInput
{
    int16_t intervalCount = 0;
    int16_t tickCount = 0;
    bool minuteInterval = true; // the timer's interval is a minute
    bool quitPending = false;
    bool timerEnabled = false;
    bool minutesUnit = true; // Combo1 shows minutes
};

// The first line of the tray menu.
QString countdownCaption(const CountdownInput &input);

} // namespace changer
