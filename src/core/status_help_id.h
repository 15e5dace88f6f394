#pragma once

#include <cstdint>

namespace core {

// The status line's help numbers, one per text; the values are the program's own.
enum class StatusHelpId : int16_t {
    Blank = 0,
    Working = 1,
    PictureShown = 2,
    ManualMode = 3, // Option2(0)
    TimedMode = 4, // Option2(1)
    Interval = 5, // Text3
    Apply = 6, // Command4
    List = 7, // List1
    Add = 8, // Command1
    Show = 9, // Command3
    Delete = 10, // Command2
    Tile = 11, // Option1(0)
    Center = 12, // Option1(1)
    Fit = 13, // Option1(3)
    Fill = 14, // Option1(4)
    Order = 15, // Check1
    StartChange = 16, // Check2
    NoRotation = 17, // Option3(0)
    RotateLeft = 18, // Option3(1)
    RotateRight = 19, // Option3(2)
    FileBox = 20, // File1
    MoveUp = 21, // Command5(0)
    MoveDown = 22, // Command5(1)
    FilePane = 23, // Command6
    Search = 24, // Command7
    Star = 25, // Command8
    Ok = 26, // Command9
    QuitViewers = 27, // Command10
    Assigned = 28, // Option1(2), Command11
    None = 99, // no number written yet: the first request always writes
};

} // namespace core
