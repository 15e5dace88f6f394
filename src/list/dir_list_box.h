#pragma once

#include <QListWidget>

namespace list {

// The folder box: the open folder's ancestors and the open folder itself, then
// its sub-folders. Each item carries its full path.
class DirListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit DirListBox(QWidget *parent = nullptr);

    QString path() const { return path_; }
    // Opens a folder; false (and nothing changes) when it cannot be read.
    bool setPath(const QString &path);
    // The full path of the highlighted item, or the open folder when none.
    QString highlightedPath() const;

signals:
    // The open folder changed (the box's Change event).
    void pathChanged(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString path_;
};

} // namespace list
