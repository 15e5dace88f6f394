#pragma once

#include <QListWidget>

namespace list {

// The file box: the files of one folder that match a pattern such as
// "*.bmp;*.gif;*.jpg", compared case-insensitively, with extended selection.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString &path);
    QString pattern() const { return pattern_; }
    // False when the pattern holds nothing usable; the old pattern then stays.
    bool setPattern(const QString &pattern);
    // The file name of the item with the focus, empty when none.
    QString fileName() const;
    void refresh();

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

} // namespace list
