#include "list/wallpaper_list_model.h"

#include <algorithm>

namespace list {

WallpaperListModel::WallpaperListModel(QObject *parent) : QAbstractListModel(parent) { }

int WallpaperListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant WallpaperListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return texts_.at(index.row());
    return {};
}

bool WallpaperListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > texts_.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    texts_.remove(row, count);
    endRemoveRows();
    return true;
}

QString WallpaperListModel::text(int row) const
{
    return row >= 0 && row < texts_.size() ? texts_.at(row) : QString();
}

bool WallpaperListModel::setText(int row, const QString &text)
{
    if (row < 0 || row >= texts_.size())
        return false;
    if (texts_.at(row) == text)
        return true;
    texts_[row] = text;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

int WallpaperListModel::insert(int row, const QString &text)
{
    if (room() <= 0)
        return 0;
    const int at = std::clamp(row, 0, static_cast<int>(texts_.size()));
    beginInsertRows(QModelIndex(), at, at);
    texts_.insert(at, text);
    endInsertRows();
    return 1;
}

int WallpaperListModel::append(const QStringList &texts)
{
    return insertTexts(static_cast<int>(texts_.size()), texts);
}

int WallpaperListModel::insertTexts(int row, const QStringList &texts)
{
    const int count = std::min(room(), static_cast<int>(texts.size()));
    if (count <= 0)
        return 0;
    const int at = std::clamp(row, 0, static_cast<int>(texts_.size()));
    beginInsertRows(QModelIndex(), at, at + count - 1);
    texts_.insert(at, count, QString());
    std::copy(texts.begin(), texts.begin() + count, texts_.begin() + at);
    endInsertRows();
    return count;
}

void WallpaperListModel::replaceTexts(int first, const QStringList &texts)
{
    const int end
            = std::min(first + static_cast<int>(texts.size()), static_cast<int>(texts_.size()));
    int changedFirst = -1;
    int changedLast = -1;
    for (int row = std::max(first, 0); row < end; ++row) {
        const QString &text = texts.at(row - first);
        if (texts_.at(row) == text)
            continue;
        texts_[row] = text;
        if (changedFirst < 0)
            changedFirst = row;
        changedLast = row;
    }
    if (changedFirst >= 0)
        emit dataChanged(index(changedFirst), index(changedLast), {Qt::DisplayRole, Qt::EditRole});
}

bool WallpaperListModel::remove(int row)
{
    return removeRows(row, 1);
}

int WallpaperListModel::setTexts(const QStringList &texts)
{
    beginResetModel();
    texts_ = texts.mid(0, kMaxEntries);
    endResetModel();
    return static_cast<int>(texts_.size());
}

void WallpaperListModel::clear()
{
    if (texts_.isEmpty())
        return;
    beginResetModel();
    texts_.clear();
    endResetModel();
}

} // namespace list
