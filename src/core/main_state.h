#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

namespace core {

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
    int16_t CurrentShown = 0;
    int16_t LastHelpIndex = 0;
    int16_t ActivePane = 0;
    int16_t LastCommand = 0;
    QString CurrentMode;
    QString CurrentRotation;
    int32_t WinLeft = 0;
    int32_t WinTop = 0;
    int32_t WinWidth = 0;
    int32_t WinHeight = 0;
    int16_t FolderCount = 0;
    QStringList Folders;
    int16_t ShowingWindow = 0;
    bool FileBoxVisible = false;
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
