#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace shell {

// Where the main window's controls stand, in twips, each inside its container:
// the client area (top strip, Frame1, status line), Frame1 (the three columns)
// or Picture1 (the rotation buttons).
struct MainWindowPlaces
{
    // Client area
    QRect Command9;
    QRect Command4;
    QRect Label1;
    QRect Label2;
    QRect Frame1;
    // Frame1: file pane
    QRect Command6;
    QRect Command7;
    QRect Drive1;
    QRect Dir1;
    QRect File1;
    QRect Combo2;
    // Frame1: button column
    QRect Command10;
    QRect Command3;
    QRect Command1;
    QRect Command2;
    // Frame1: list column
    QRect Label4;
    QRect Command8;
    std::array<QRect, 2> Command5;
    QRect List1;
    std::array<QRect, 5> Option1; // the row above Picture1, then fit and fill above it
    QRect Command11;
    QRect Picture1;
    QLine Line1;
    QRect Check1;
    QRect Check2;
    // Picture1
    std::array<QRect, 3> Option3;
};

// The places of the controls the layout moves, as designed.
MainWindowPlaces designPlaces();

// Width of a text in the window's font, in twips; none when it cannot be measured.
using TextWidth = std::function<std::optional<int>(const QString &text)>;

struct LayoutInput
{
    int clientWidth = 0; // CW, twips
    int clientHeight = 0; // CH, twips
    bool fileBoxVisible = true; // FileBoxVisible
    int progressWidth = 0; // ProgressWidth
    MainWindowPlaces places; // where the controls stand now
    TextWidth textWidth;
};

struct LayoutResult
{
    MainWindowPlaces places;
    QString Command4Caption;
    QString Command7Caption;
    QString Command11Caption;
    // Command1, Drive1, Dir1, File1, Combo2, Command7 and the menu entry
    // ManyFileAddToList are shown with the file pane.
    bool filePaneShown = true;
    int ProgressLeft = 0;
    int ProgressTop = 0;
};

// LayoutMainWindow: places the controls for a client size. A place that comes out
// invalid (a negative width or height, in a very small window) is skipped and the
// control keeps where it was; the steps after it read what it kept.
LayoutResult LayoutMainWindow(const LayoutInput &in);

} // namespace shell
