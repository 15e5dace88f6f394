#pragma once

#include <QComboBox>

namespace list {

// The drive box: "/" and the mounted volumes.
class DriveListBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveListBox(QWidget *parent = nullptr);

    // The chosen volume's root folder.
    QString drive() const;
    // Chooses the volume that holds path (the deepest mount point above it).
    void setDriveFor(const QString &path);
    void refresh();
};

} // namespace list
