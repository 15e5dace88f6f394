#include "list/dir_list_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace list {

namespace {

constexpr int kPathRole = Qt::UserRole;

// Whether the folder can be listed and entered by this process. The effective
// rights count: a plain access() check grants everything to root even where the
// process has given up the right to override file modes.
bool canOpenFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (faccessat(AT_FDCWD, native.constData(), R_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(native.constData()), closedir);
    return dir != nullptr;
}

QString displayName(const QString &path)
{
    return path == QLatin1String("/") ? path : QFileInfo(path).fileName();
}

} // namespace

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { setPath(item->data(kPathRole).toString()); });
}

bool DirListBox::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QDir dir(clean);
    if (!dir.exists() || !canOpenFolder(clean))
        return false;
    const QStringList subfolders
            = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    clear();
    QStringList chain;
    for (QString p = clean; !p.isEmpty();) {
        chain.prepend(p);
        if (p == QLatin1String("/"))
            break;
        const QString up = QFileInfo(p).path();
        p = (up == p) ? QString() : up;
    }
    qsizetype depth = 0;
    for (const QString &p : chain) {
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + displayName(p), this);
        item->setData(kPathRole, p);
        ++depth;
    }
    setCurrentRow(static_cast<int>(chain.size()) - 1);
    for (const QString &name : subfolders) {
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(kPathRole, dir.filePath(name));
    }
    const bool changed = clean != path_;
    path_ = clean;
    if (changed)
        emit pathChanged(path_);
    return true;
}

QString DirListBox::highlightedPath() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->data(kPathRole).toString() : path_;
}

void DirListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        setPath(highlightedPath());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace list
