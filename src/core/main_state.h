#pragma once

#include "core/status_help_id.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

namespace core {

// Which box the picture commands act on; the values are the program's own codes.
enum class ActivePaneCode : int16_t {
    None = 0, // at start: the picture commands do nothing
    List = 1, // the wallpaper list List1
    FileBox = 2, // the file box File1
    Moving = 3, // an up/down move is in progress: its range stays in force
    Sorted = 9, // after sorting: neither box until a click in one
};

// The command that acted last; a repeated press of the same command steps on.
enum class LastCommandCode : int16_t {
    None = 0, // at start
    ListClick = 1,
    Show = 4, // Command3
    Apply = 5, // Command4
    Star = 6, // Command8
    ModeOrRotation = 7, // Option1, Option3
    Ended = 9, // a run of repeated presses ended
};

// The main window's state record. Flags are bools; values that are 16-bit in the
// program's files and visible behaviour stay 16-bit, sizes that grow with today's
// screens and pictures are 32-bit.
struct MainState
{
    bool Busy = false;
    int16_t IntervalCount = 0;
    int16_t TickCount = 0;
    bool QuitPending = false;
    int16_t LastShownIndex = 0;
    // The current entry has been used: the next change moves on first.
    bool CurrentShown = false;
    StatusHelpId LastHelpIndex = StatusHelpId::Blank;
    ActivePaneCode ActivePane = ActivePaneCode::None;
    LastCommandCode LastCommand = LastCommandCode::None;
    QString CurrentMode;
    QString CurrentRotation;
    int32_t WinLeft = 0;
    int32_t WinTop = 0;
    int32_t WinWidth = 0;
    int32_t WinHeight = 0;
    int16_t ShowingWindow = 0;
    bool FileBoxVisible = true;
    QString DesktopKey;
    bool StatusHelpOn = false;
    bool ListChanged = false;
    QString ListFilePath;
    QString IniPath;
    QString OrigTileWallpaper;
    QString OrigWallpaper;
    float LastMouseY = 0;
    QString AppDir;
    int16_t CompactMode = 0;
    int32_t SavedWidth = 0;
    int32_t SavedHeight = 0;
    bool RemoveMenuShown = false;
    int16_t SelFirst = 0;
    int16_t SelLast = 0;
    int16_t FileSelFirst = 0;
    int16_t FileSelLast = 0;
    QString WindowsDir;
    int16_t PosModeX = 0;
    int16_t PosModeY = 0;
    int16_t PosX = 0;
    int16_t PosY = 0;
    int32_t PictureWidth = 0;
    int32_t PictureHeight = 0;
    bool ListHasFocus = false;
    int16_t PointerDepth = 0;
    QVector<int> PointerStack;
    int32_t ProgressTotal = 0;
    int32_t ProgressValue = 0;
    int32_t ProgressTop = 0;
    int32_t ProgressLeft = 0;
    int32_t ProgressWidth = 0;
    int32_t ProgressHeight = 0;
    int16_t ProgressStep = 0;
    QStringList BatchDirs;
    int16_t BatchDirCount = 0;
    // Launch number of this run, read by the version dialog and the thanks message.
    int16_t LaunchCount = 0;
    // The program's random generator, seeded from the clock at start-up.
    QRandomGenerator Random;
    // The help file chosen at start-up: beside the program, else the bare name.
    QString HelpFile;
};

} // namespace core
