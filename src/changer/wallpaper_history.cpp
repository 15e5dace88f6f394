#include "changer/wallpaper_history.h"

#include "list/list_entry.h"

namespace changer {

void WallpaperHistory::add(const ShownWallpaper &shown)
{
    items_.erase(items_.begin() + (place_ + 1), items_.end());
    items_.push_back(shown);
    if (items_.size() > kLimit)
        items_.pop_front();
    place_ = static_cast<int>(items_.size()) - 1;
}

int WallpaperHistory::find(int step, const HistoryRowOf &rowOf) const
{
    const int count = static_cast<int>(items_.size());
    for (int i = place_ + step; i >= 0 && i < count; i += step)
        if (rowOf(items_[static_cast<std::size_t>(i)]) >= 0)
            return i;
    return -1;
}

std::optional<ShownWallpaper> WallpaperHistory::moveTo(int index, const HistoryRowOf &rowOf)
{
    if (index < 0)
        return std::nullopt;
    ShownWallpaper &item = items_[static_cast<std::size_t>(index)];
    item.row = rowOf(item);
    place_ = index;
    return item;
}

std::optional<ShownWallpaper> WallpaperHistory::back(const HistoryRowOf &rowOf)
{
    return moveTo(find(-1, rowOf), rowOf);
}

std::optional<ShownWallpaper> WallpaperHistory::forward(const HistoryRowOf &rowOf)
{
    return moveTo(find(1, rowOf), rowOf);
}

bool WallpaperHistory::canGoBack(const HistoryRowOf &rowOf) const
{
    return find(-1, rowOf) >= 0;
}

int historyRow(const ShownWallpaper &shown, int count, const std::function<QString(int)> &text)
{
    const auto sameEntry = [&](int row) {
        return text(row).mid(1) == shown.entry;
    };
    if (shown.row >= 0 && shown.row < count && sameEntry(shown.row))
        return shown.row;
    for (int row = 0; row < count; ++row)
        if (sameEntry(row))
            return row;
    const QString path = list::entryPath(QLatin1Char(' ') + shown.entry);
    if (path.isEmpty())
        return -1;
    for (int row = 0; row < count; ++row)
        if (list::entryPath(text(row)) == path)
            return row;
    return -1;
}

} // namespace changer
