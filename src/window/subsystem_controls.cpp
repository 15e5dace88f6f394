#include "window/subsystem_controls.h"

#include "window/form1_controls.h"

namespace window {

shell::BusyIndicator::Controls busyControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .Label2 = c.Label2, .Image2 = c.Image2, .Shape2 = c.Shape2};
}

shell::StatusHelp::Controls statusHelpControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .Label2 = c.Label2};
}

shell::RemoveMenu::Entries removeMenuEntries(const Form1Controls &c)
{
    return {.mnuCommand2 = c.mnuCommand2,
            .mnuTrayHighfun4 = c.mnuTrayHighfun4,
            .mnuRemoveItemButton = c.mnuRemoveItemButton};
}

shell::CompactMode::Controls compactModeControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .mnuCommand = c.mnuCommand,
            .mnuCommandHighfun2 = c.mnuCommandHighfun2,
            .mnuOption = c.mnuOption,
            .mnuHelp = c.mnuHelp,
            .mnuPreviousWallpaperButton = c.mnuPreviousWallpaperButton,
            .mnuNextWallpaperButton = c.mnuNextWallpaperButton,
            .mnuResizeButton = c.mnuResizeButton,
            .mnuRemoveItemButton = c.mnuRemoveItemButton};
}

shell::AlwaysOnTop::Controls alwaysOnTopControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .mnuSetWindowPosAlltimeTopMost = c.mnuSetWindowPosAlltimeTopMost};
}

shell::TrayHandler::Controls trayHandlerControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .Timer1 = c.Timer1, .mnuTray = c.mnuTray};
}

list::RecentListMenus recentListMenus(const Form1Controls &c)
{
    return {.ListFileArray = c.ListFileArray,
            .DeleteListFileArray = c.DeleteListFileArray,
            .mnuCommandHighfun = c.mnuCommandHighfun,
            .mnuListFileArray = c.mnuListFileArray,
            .mnuDeleteListFileArray = c.mnuDeleteListFileArray};
}

list::ListFile::Controls listFileControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .dialogs = c.dialogs,
            .listModel = c.listModel,
            .listSelection = c.listSelection,
            .Option1 = c.Option1,
            .Option3 = c.Option3,
            .recent = recentListMenus(c)};
}

list::ListSelection::Controls listSelectionControls(const Form1Controls &c)
{
    return {.List1 = c.List1,
            .listModel = c.listModel,
            .listSelection = c.listSelection,
            .Option1 = c.Option1,
            .Option3 = c.Option3};
}

list::FilePane::Controls filePaneControls(const Form1Controls &c)
{
    return {.Drive1 = c.Drive1,
            .Dir1 = c.Dir1,
            .File1 = c.File1,
            .Combo2 = c.Combo2,
            .Command1 = c.Command1,
            .Command6 = c.Command6,
            .Command7 = c.Command7,
            .ManyFileAddToList = c.ManyFileAddToList};
}

list::ListEditing::Controls listEditingControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .dialogs = c.dialogs,
            .Label2 = c.Label2,
            .listModel = c.listModel,
            .File1 = c.File1,
            .Option1 = c.Option1,
            .Option3 = c.Option3};
}

list::ListMoving::Controls listMovingControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .listModel = c.listModel};
}

list::PictureSearch::Controls pictureSearchControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .dialogs = c.dialogs,
            .Label2 = c.Label2,
            .listModel = c.listModel,
            .Dir1 = c.Dir1,
            .File1 = c.File1};
}

list::ListDrop::Controls listDropControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .dialogs = c.dialogs, .Label2 = c.Label2, .List1 = c.List1};
}

list::PicturePreviews::Controls picturePreviewsControls(const Form1Controls &c)
{
    return {.List1 = c.List1, .File1 = c.File1};
}

list::ListFiles::Controls listFilesControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .dialogs = c.dialogs,
            .listModel = c.listModel,
            .mnuSizeNormal = c.mnuSizeNormal,
            .recent = recentListMenus(c)};
}

changer::WallpaperApplication::Controls wallpaperControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .Timer1 = c.Timer1, .Image1 = c.Image1, .Option1 = c.Option1};
}

changer::PictureCommands::Controls pictureCommandsControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .Label2 = c.Label2, .listModel = c.listModel, .File1 = c.File1};
}

changer::Scheduler::Controls schedulerControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .Label2 = c.Label2,
            .listModel = c.listModel,
            .Timer1 = c.Timer1,
            .Option2 = c.Option2,
            .Text3 = c.Text3,
            .Combo1 = c.Combo1,
            .Check1 = c.Check1,
            .Check2 = c.Check2,
            .mnuOption2 = c.mnuOption2,
            .mnuTimerSetting = c.mnuTimerSetting,
            .mnuCheck2 = c.mnuCheck2,
            .mnuCheck1 = c.mnuCheck1,
            .mnuNotRotate = c.mnuNotRotate,
            .mnuDisplay = c.mnuDisplay,
            .mnuTrayCheck2 = c.mnuTrayCheck2,
            .mnuTrayCheck1 = c.mnuTrayCheck1,
            .mnuTrayOption2 = c.mnuTrayOption2,
            .mnuTrayTimerSetting = c.mnuTrayTimerSetting,
            .previousWallpaper = {c.mnuPreviousWallpaperButton, c.mnuPreviousWallpaper,
                                  c.mnuCommandPreviousWallPaper}};
}

position::PositionCommand::Controls positionControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .dialogs = c.dialogs,
            .listModel = c.listModel,
            .Image1 = c.Image1,
            .Option1 = c.Option1,
            .Command11 = c.Command11};
}

tools::BatchFileMaker::Controls batchFileMakerControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1, .dialogs = c.dialogs, .Label2 = c.Label2, .listModel = c.listModel};
}

tools::ListFileCheck::Controls listFileCheckControls(const Form1Controls &c)
{
    return {.Form1 = c.Form1,
            .dialogs = c.dialogs,
            .Label2 = c.Label2,
            .listModel = c.listModel,
            .Dir1 = c.Dir1};
}

} // namespace window
