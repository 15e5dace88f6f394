#pragma once

#include "core/main_state.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QMainWindow;

namespace shell {
class BusyIndicator;
class RemoveMenu;
class StatusHelp;
} // namespace shell
namespace list {
class FileListBox;
class FilePane;
class ListFile;
class ListSelection;
class WallpaperListModel;
} // namespace list

namespace changer {

class QpLink;
class WallpaperApplication;

// The commands that make the selected picture the wallpaper or show it in the
// viewer, stepping through the selection on repeated presses, and those that
// quit every viewer or remove the current entry from the list.
class PictureCommands : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: its caption names the picture
        QLabel *Label2 = nullptr; // the status line
        list::WallpaperListModel *listModel = nullptr; // List1's entries
        list::FileListBox *File1 = nullptr; // the file box "ファイル"
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        shell::BusyIndicator &busy;
        shell::StatusHelp &help;
        shell::RemoveMenu &removeMenu;
        list::ListFile &listFile;
        list::ListSelection &selection;
        list::FilePane &filePane;
        QpLink &link;
        WallpaperApplication &wallpaper;
    };

    explicit PictureCommands(const Parts &parts);

    // Told the row of each list entry the apply command put on the desktop.
    void setShownListener(std::function<void(int row)> shown) { shown_ = std::move(shown); }

    void Command4_Click();
    void Command3_Click();
    void Command10_Click();
    void List1_DblClick();
    void List1_KeyDown(int key);
    // The path of the picture in hand; sets CurrentMode and CurrentRotation.
    QString GetFilenameFromFileOrListAndSetWallmode();
    void RefreshRemoveMenu();
    // mnuCommand2 and mnuRemoveItemButton: removes the current entry from the list.
    void RemoveCurrentEntry();
    // The window caption while a picture is in hand.
    void setPictureCaption(const QString &picturePath);

private:
    // First and last of the active box's range (-1: none).
    struct BoxRange
    {
        int16_t first = -1;
        int16_t last = -1;
    };

    // The range a press of a picture command walks: the active box's selection, found
    // afresh unless the press repeats the command; on a first press the apply command
    // also empties the other box's selection. Nothing when neither box is active.
    std::optional<BoxRange> rangeForPress(core::LastCommandCode command,
                                          bool firstPressLeavesOneBox);
    // Moves the range on: to the next selected entry within it (searchRange), else to
    // the entry after it; false when the box has no further entry. The box keeps it.
    bool stepOn(BoxRange &range, bool searchRange);
    bool fileBoxActive() const;
    int boxCount() const;
    void selectInBox(int row, bool selected);
    bool selectedInBox(int row) const;
    // Makes row the list's current entry and runs the list's click handling.
    void focusListEntry(int row);
    QString pathInBox(int16_t index);
    void showOne(int16_t index);

    Parts p_;
    std::function<void(int row)> shown_;
};

} // namespace changer
