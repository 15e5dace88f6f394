#pragma once

#include <QString>
#include <cstdint>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace shell {
class BusyIndicator;
}

namespace list {

// Reads and writes wallpaper list files into and from List1's model, and ticks
// the recent-list menu entry of the current list file.
class ListFile
{
public:
    ListFile(core::MainState &state, core::Form1Controls &controls, shell::BusyIndicator &busy);

    // Appends the entries of a list file and makes it the current list file
    // (ListFilePath; "" when the user declines a file with a wrong first line).
    // A missing file or an empty name changes nothing.
    void ListInput(const QString &Filename);
    // Writes every entry to Filename, replacing it atomically. On failure the old
    // file stays, the user is told why, and false is returned.
    bool ListOutput(const QString &Filename);
    // The picture path of entry index ("" outside the list); sets CurrentMode,
    // CurrentRotation and the Option1/Option3 buttons with Busy raised. Busy stays
    // raised when the entry is empty: the caller clears it.
    QString GetListEntry(int16_t index);
    // Ticks the recent-list entries (file and tray menu) whose caption is Filename.
    void ListFileArrayCheck(const QString &Filename);

private:
    bool askReadWrongFile(const QString &filename);
    void tellTruncated(const QString &filename, int added);
    void tellError(const QString &title, const QString &text);
    void selectAfterReading();

    core::MainState &state_;
    core::Form1Controls &controls_;
    shell::BusyIndicator &busy_;
};

} // namespace list
