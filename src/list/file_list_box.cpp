#include "list/file_list_box.h"

#include "list/file_name_pattern.h"
#include "list/list_entry.h"

#include <QDir>

namespace list {

namespace {

// File box indexes are 16-bit in the commands that use them.
constexpr qsizetype kMaxFiles = 32767;

} // namespace

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void FileListBox::setPath(const QString &path)
{
    path_ = path;
    refresh();
}

bool FileListBox::setPattern(const QString &pattern)
{
    if (FileNamePattern(pattern).isEmpty())
        return false;
    pattern_ = pattern;
    refresh();
    return true;
}

QString FileListBox::fileName() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

void FileListBox::refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    const FileNamePattern pattern(pattern_);
    QStringList names;
    for (const QString &name : QDir(path_).entryList(QDir::Files, QDir::Unsorted)) {
        // A name the list cannot hold is not offered for adding.
        if (pattern.matches(name) && fileNameFitsOnListLine(name))
            names.append(name);
    }
    // The recursive search adds each folder's files in this same order.
    sortInFileBoxOrder(names);
    if (names.size() > kMaxFiles)
        names.resize(kMaxFiles);
    addItems(names);
}

} // namespace list
