#pragma once

#include "list/recent_lists.h"

#include <QString>
#include <array>
#include <cstdint>

class QItemSelectionModel;
class QMainWindow;
class QRadioButton;

namespace core {
struct MainState;
}
namespace platform {
class Dialogs;
}

namespace shell {
class BusyIndicator;
class RemoveMenu;
} // namespace shell

namespace list {

class WallpaperListModel;

// Reads and writes wallpaper list files into and from List1's model, and ticks
// the recent-list menu entry of the current list file.
class ListFile
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window, parent of the message boxes
        platform::Dialogs *dialogs = nullptr; // message boxes
        WallpaperListModel *listModel = nullptr; // List1's entries
        QItemSelectionModel *listSelection = nullptr; // List1's selection
        std::array<QRadioButton *, 5> Option1{}; // "全体(&T)", "中央(&C)", assigned place,
        // "枠内(&M)", "一面(&Z)": by EntryMode
        std::array<QRadioButton *, 3> Option3{}; // "このまま(&N)", "左まわり(&L)", "右まわり(&R)"
        RecentListMenus recent; // the recent-list entries, ticked for the open list
    };

    ListFile(core::MainState &state, const Controls &controls, shell::BusyIndicator &busy,
             shell::RemoveMenu &removeMenu);

    // What reading a list file found.
    enum class Read {
        Entries, // the file's entries were read
        Missing, // an empty name or no such file
        Unreadable, // the file could not be opened (the user was told)
        Declined, // the user declined a file with a wrong first line
        Refused, // a folder, pipe, device or socket, or a file too large (the user was told)
    };

    // Appends the entries of a list file and makes it the current list file
    // (ListFilePath; "" when the user declines a file with a wrong first line, or the
    // file is refused). A missing file or an empty name changes nothing.
    void ListInput(const QString &Filename);
    // The entries of a list file, at most room + 1 of them, read without touching
    // the list; asks about a wrong first line and tells about a file it cannot read.
    Read readListFile(const QString &filename, int room, QStringList &entries);
    // Appends entries read from filename and makes it the current list file.
    void appendRead(const QString &filename, const QStringList &entries);
    // Writes every entry to Filename, replacing it atomically. On failure the old
    // file stays, the user is told why, and false is returned.
    bool ListOutput(const QString &Filename);
    // The picture path of entry index ("" outside the list); sets CurrentMode,
    // CurrentRotation and the Option1/Option3 buttons with Busy raised. Busy stays
    // raised when the entry is empty: the caller clears it.
    QString GetListEntry(int16_t index);
    // The list's file state, owned here: the current list file, whether the list
    // differs from it, and the mode and rotation of the picture in hand.
    void setListFilePath(const QString &path);
    void setListChanged(bool changed);
    void setWallMode(const QString &mode, const QString &rotation);
    void setCurrentRotation(const QString &rotation);

    // Ticks the recent-list entries (file and tray menu) whose caption names Filename
    // (a bare caption names the file of that name in AppDir).
    void ListFileArrayCheck(const QString &Filename);

private:
    bool askReadWrongFile(const QString &filename);
    void tellTruncated(const QString &filename, int added);
    void tellError(const QString &title, const QString &text);
    void selectAfterReading();

    core::MainState &state_;
    Controls controls_;
    shell::BusyIndicator &busy_;
    shell::RemoveMenu &removeMenu_;
};

} // namespace list
