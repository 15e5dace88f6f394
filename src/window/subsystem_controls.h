#pragma once

#include "changer/picture_commands.h"
#include "changer/scheduler.h"
#include "changer/wallpaper_application.h"
#include "list/file_pane.h"
#include "list/list_drop.h"
#include "list/list_editing.h"
#include "list/list_file.h"
#include "list/list_files.h"
#include "list/list_moving.h"
#include "list/list_selection.h"
#include "list/picture_previews.h"
#include "list/picture_search.h"
#include "list/recent_lists.h"
#include "position/position_command.h"
#include "shell/always_on_top.h"
#include "shell/busy_indicator.h"
#include "shell/compact_mode.h"
#include "shell/remove_menu.h"
#include "shell/status_help.h"
#include "shell/tray_handler.h"
#include "tools/list_file_check.h"
#include "tools/make_bat_file.h"

namespace window {

struct Form1Controls;

// Each subsystem's share of the controls table: exactly the controls it uses.
shell::BusyIndicator::Controls busyControls(const Form1Controls &c);
shell::StatusHelp::Controls statusHelpControls(const Form1Controls &c);
shell::RemoveMenu::Entries removeMenuEntries(const Form1Controls &c);
shell::CompactMode::Controls compactModeControls(const Form1Controls &c);
shell::AlwaysOnTop::Controls alwaysOnTopControls(const Form1Controls &c);
shell::TrayHandler::Controls trayHandlerControls(const Form1Controls &c);
list::RecentListMenus recentListMenus(const Form1Controls &c);
list::ListFile::Controls listFileControls(const Form1Controls &c);
list::ListSelection::Controls listSelectionControls(const Form1Controls &c);
list::FilePane::Controls filePaneControls(const Form1Controls &c);
list::ListEditing::Controls listEditingControls(const Form1Controls &c);
list::ListMoving::Controls listMovingControls(const Form1Controls &c);
list::PictureSearch::Controls pictureSearchControls(const Form1Controls &c);
list::ListDrop::Controls listDropControls(const Form1Controls &c);
list::PicturePreviews::Controls picturePreviewsControls(const Form1Controls &c);
list::ListFiles::Controls listFilesControls(const Form1Controls &c);
changer::WallpaperApplication::Controls wallpaperControls(const Form1Controls &c);
changer::PictureCommands::Controls pictureCommandsControls(const Form1Controls &c);
changer::Scheduler::Controls schedulerControls(const Form1Controls &c);
position::PositionCommand::Controls positionControls(const Form1Controls &c);
tools::BatchFileMaker::Controls batchFileMakerControls(const Form1Controls &c);
tools::ListFileCheck::Controls listFileCheckControls(const Form1Controls &c);

} // namespace window
