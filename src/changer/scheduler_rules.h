#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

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

// Random draws before the change step takes a starred entry after all.
inline constexpr int kRandomDraws = 51;

struct NextEntryInput
{
    int16_t selFirst = 0; // the current entry, no longer selected
    int16_t selLast = 0; // the end of the selected range
    int count = 0; // entries in the list
    bool random = false; // Check1
    std::function<bool(int row)> selected;
    std::function<bool(int row)> marked; // the entry has its star
    std::function<double()> draw; // a random number in [0, 1)
};

struct NextEntry
{
    int16_t selFirst = 0;
    int16_t selLast = 0;
    // The entry is chosen outside a range: select it and make it current.
    bool select = false;
};

// The entry the change step takes next: the next selected entry of the range; without
// a range the next in list order (after the last comes the first) or, at random, the
// first of up to 51 draws that is neither starred nor the current entry.
NextEntry nextEntry(const NextEntryInput &input);

} // namespace changer
