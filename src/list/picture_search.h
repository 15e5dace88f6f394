#pragma once

#include <QtGlobal>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core
namespace shell {
class BusyIndicator;
}

namespace list {

class ListEditing;

// "ｻﾌﾞﾃﾞｨﾚｸﾄﾘまで再帰的に検索してﾘｽﾄに追加" and the button "検索してﾘｽﾄに追加": every
// file matching the file box's pattern in the folder shown and all its sub-folders,
// added as the add command adds files, the folders in ascending order of their paths.
class PictureSearch
{
public:
    struct Parts
    {
        core::MainState &state;
        core::Form1Controls &controls;
        shell::BusyIndicator &busy;
        ListEditing &editing;
    };

    explicit PictureSearch(Parts parts);

    void ManyFileAddToList_Click();
    void Command7_Click() { ManyFileAddToList_Click(); }

private:
    void tellListFull(qsizetype found, int added);

    Parts p_;
};

} // namespace list
