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

    // What reading a list file found.
    enum class Read {
        Entries, // the file's entries were read
        Missing, // an empty name, no such file, or a folder
        Unreadable, // the file could not be opened (the user was told)
        Declined, // the user declined a file with a wrong first line
    };

    // Appends the entries of a list file and makes it the current list file
    // (ListFilePath; "" when the user declines a file with a wrong first line).
    // A missing file or an empty name changes nothing.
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
    // Ticks the recent-list entries (file and tray menu) whose caption names Filename
    // (a bare caption names the file of that name in AppDir).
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
