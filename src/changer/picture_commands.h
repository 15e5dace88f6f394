#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core
namespace shell {
class BusyIndicator;
class StatusHelp;
} // namespace shell
namespace list {
class FilePane;
class ListFile;
class ListSelection;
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
    struct Parts
    {
        core::MainState &state;
        core::Form1Controls &controls;
        shell::BusyIndicator &busy;
        shell::StatusHelp &help;
        list::ListFile &listFile;
        list::ListSelection &selection;
        list::FilePane &filePane;
        QpLink &link;
        WallpaperApplication &wallpaper;
    };

    explicit PictureCommands(const Parts &parts);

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
    // Moves first (and last) on to the next entry of the active box; false when
    // the box has no further entry.
    bool stepOn(int16_t &first, int16_t &last, bool searchRange);
    int boxCount() const;
    void selectInBox(int row, bool selected);
    bool selectedInBox(int row) const;
    // Makes row the list's current entry and runs the list's click handling.
    void focusListEntry(int row);
    QString pathInBox(int16_t index);
    void showOne(int16_t index);

    Parts p_;
};

} // namespace changer
