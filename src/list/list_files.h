#pragma once

#include "list/recent_lists.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QMainWindow;

namespace core {
struct MainState;
}
namespace platform {
class Dialogs;
}
namespace shell {
class BusyIndicator;
}

namespace list {

class ListEditing;
class WallpaperListModel;
class ListFile;

// Several list files: the save prompt that guards unsaved changes, opening another
// list, save-as, the recent-list entries of the file and tray menus, and the copy
// handed to the text editor. A list that cannot be read or written, and a dialog
// cancelled, leave the list and the files as they were.
class ListFiles
{
public:
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window: caption, parent of the dialogs
        platform::Dialogs *dialogs = nullptr; // message boxes and file dialogs
        WallpaperListModel *listModel = nullptr; // List1's entries
        QAction *mnuSizeNormal = nullptr; // "プロパティ": opens the window for the question
        RecentListMenus recent; // the recent-list entries of both menus
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        shell::BusyIndicator &busy;
        ListFile &listFile;
        ListEditing &editing;
        // Applies a wallpaper from a list opened from the tray at once: the remove
        // entry refreshed, CurrentShown 1, then the change step.
        std::function<void()> changeNow;
    };

    explicit ListFiles(Parts parts);

    // With unsaved changes: opens the window and asks whether to save the list, save
    // it under another name, or not. A save that fails asks again. When nobody can
    // answer (a quit by a termination signal), the changes go to a copy of their own
    // beside the list file. ListChanged is left as it was, except by a save-as.
    void AskSaveList();
    // Asks about unsaved changes, then replaces the list by a list file ("" lets the
    // user choose one). The opened path, or "" when nothing was opened.
    QString OpenOtherList(const QString &path);

    // "他のﾘｽﾄを読み込む" of the file menu.
    void mnuLoadSettingOtherFile_Click();
    // A recent-list entry of the file menu, and of the tray menu (which then changes
    // the wallpaper from the new list at once).
    void ListFileArray_Click(int index);
    void mnuListFileArray_Click(int index);
    // "  その他のﾌｧｲﾙ" of the tray menu.
    void mnuOtherListFile_Click();
    // "名前を付けてﾘｽﾄを保存"; cancelled, it asks about unsaved changes.
    void mnuSaveSettingOtherFile_Click();
    // "ﾘｽﾄをｴﾃﾞｨﾀに送る": writes "Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt" in AppDir and
    // opens it in the text editor without waiting; the list and its file stay as they are.
    void EditByNotepad_Click();

private:
    enum class SaveAs {
        Saved,
        Cancelled,
        Failed,
    };

    SaveAs saveAs();
    bool loadList(const QString &path);
    void openFromTray(const QString &path);
    void keepUnsavedChanges();
    void setCaption(const QString &path);

    Parts p_;
    // The entries last kept by keepUnsavedChanges, so the same changes are kept once.
    std::optional<QStringList> kept_;
};

} // namespace list
