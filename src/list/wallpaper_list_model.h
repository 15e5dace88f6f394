#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace list {

// The items of List1: one entry text per row, in list order. The view shows them;
// list commands work on this model and its selection model.
class WallpaperListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // List indexes are 16-bit in the program's files and commands.
    static constexpr int kMaxEntries = 32767;

    explicit WallpaperListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // The entry text of a row; "" outside the list.
    QString text(int row) const;
    // Replaces the text of an existing row; false outside the list.
    bool setText(int row, const QString &text);
    // Inserts before row (appends when row is past the end); 0 when the list is full.
    int insert(int row, const QString &text);
    // Appends as many texts as fit below kMaxEntries in one insertion; returns how many.
    int append(const QStringList &texts);
    // Inserts as many texts as fit before row (appends past the end) in one insertion;
    // returns how many.
    int insertTexts(int row, const QStringList &texts);
    // Replaces the texts of the rows from first on (rows past the end are left out), with
    // one change notice for the span that changed.
    void replaceTexts(int first, const QStringList &texts);
    // Removes one row; false outside the list.
    bool remove(int row);
    // Replaces every row at once (a reset: selections are cleared); keeps at most kMaxEntries.
    int setTexts(const QStringList &texts);
    void clear();
    const QStringList &texts() const { return texts_; }
    int room() const { return kMaxEntries - static_cast<int>(texts_.size()); }

private:
    QStringList texts_;
};

} // namespace list
