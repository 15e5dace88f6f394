#include "list/file_list_box.h"

#include <QDir>

namespace list {

namespace {

// File box indexes are 16-bit in the commands that use them.
constexpr qsizetype kMaxFiles = 32767;

QStringList patternParts(const QString &pattern)
{
    QStringList parts;
    for (const QString &part : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return parts;
}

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
    if (patternParts(pattern).isEmpty())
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
    QDir dir(path_);
    dir.setNameFilters(patternParts(pattern_));
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names = dir.entryList();
    if (names.size() > kMaxFiles)
        names.resize(kMaxFiles);
    addItems(names);
}

} // namespace list
