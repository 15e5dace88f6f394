#pragma once

#include "list/list_sort_order.h"

namespace core {
struct MainState;
}
namespace shell {
class BusyIndicator;
}

namespace list {

class ListSelection;
class WallpaperListModel;

// The list menu's sort: by folder, file name or extension, the whole list or, when
// two or more entries are selected, only those among their own places.
class ListSort
{
public:
    ListSort(core::MainState &state, WallpaperListModel &listModel, shell::BusyIndicator &busy,
             ListSelection &selection);

    void ListSortDirectory_Click() { ListSortByKey(SortKey::Folder); }
    void ListSortFilename_Click() { ListSortByKey(SortKey::FileName); }
    void ListSortExtention_Click() { ListSortByKey(SortKey::Extension); }

    // Entries move whole (star, mode and rotation with their path); the selected places
    // stay selected. The list counts as changed only when an entry moved.
    void ListSortByKey(SortKey key);

private:
    core::MainState &state_;
    WallpaperListModel &listModel_;
    shell::BusyIndicator &busy_;
    ListSelection &selection_;
};

} // namespace list
