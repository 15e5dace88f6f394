#pragma once

#include <QString>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

namespace changer {

// One wallpaper a change made: the list entry it came from and how it was turned.
struct ShownWallpaper
{
    int row = -1; // the entry's row when it was last found
    QString entry; // the entry's text after its star slot: mode, rotation, path
    QString rotation; // "N", "L" or "R" as shown (a random turn included)
};

// The row of the list that holds a wallpaper of the history now; -1 when it is gone.
using HistoryRowOf = std::function<int(const ShownWallpaper &)>;

// The wallpapers made in this run, oldest first, with the place of the one on the desktop.
// Going back and forward moves the place and passes over wallpapers whose entry has left
// the list; a new wallpaper drops those after the place, as a browser's history does.
class WallpaperHistory
{
public:
    static constexpr std::size_t kLimit = 100;

    // A change made a new wallpaper: it follows the place and becomes the place; beyond
    // kLimit the oldest goes.
    void add(const ShownWallpaper &shown);
    // The nearest earlier (later) wallpaper whose entry is still in the list, with its row
    // now; it becomes the place. Nothing, and the place stays, when there is none.
    std::optional<ShownWallpaper> back(const HistoryRowOf &rowOf);
    std::optional<ShownWallpaper> forward(const HistoryRowOf &rowOf);
    // Whether back() would find one.
    bool canGoBack(const HistoryRowOf &rowOf) const;

    std::size_t size() const { return items_.size(); }
    // The place: the index of the wallpaper on the desktop; -1 while empty.
    int place() const { return place_; }

private:
    // The index of the first wallpaper still in the list stepping from the place by
    // step (-1 or 1); -1 when there is none.
    int find(int step, const HistoryRowOf &rowOf) const;
    std::optional<ShownWallpaper> moveTo(int index, const HistoryRowOf &rowOf);

    std::deque<ShownWallpaper> items_;
    int place_ = -1;
};

// Where a wallpaper of the history is in the list of count entries (text(row) gives an
// entry's text): at its remembered row if the entry there is still the same, else at the
// first row with the same entry, else at the first row with the same picture; -1 when no
// entry shows it any more.
int historyRow(const ShownWallpaper &shown, int count, const std::function<QString(int)> &text);

} // namespace changer
