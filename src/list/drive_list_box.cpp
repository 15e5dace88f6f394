#include "list/drive_list_box.h"

#include "core/module1.h"

#include <QSignalBlocker>
#include <QStorageInfo>

namespace list {

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    refresh();
}

QString DriveListBox::drive() const
{
    return currentText();
}

void DriveListBox::refresh()
{
    const QSignalBlocker blocker(this);
    const QString current = currentText();
    clear();
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && !roots.contains(root))
            roots.append(root);
    }
    roots.sort();
    addItems(roots);
    const int index = findText(current);
    setCurrentIndex(index >= 0 ? index : 0);
}

void DriveListBox::setDriveFor(const QString &path)
{
    int best = 0;
    qsizetype bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        const QString prefix = core::WithSlash(root);
        if ((path == root || path.startsWith(prefix)) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(best);
}

} // namespace list
