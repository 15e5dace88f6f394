#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace list {

// The rules of the list editing commands, without a window: what a command makes of
// the entries and of the selection. Selections are given as one flag per row.
using RowFlags = QList<bool>;

// The slot a press of the star button gives every selected entry, decided by the first
// of them: a starred first entry clears them all, any other slot stars them all.
QChar toggledStarSlot(const QString &firstSelected);

// The entry with one field replaced in place, the rest of the text kept: the star slot
// (position 1), the mode word (positions 3-4) or the rotation word (positions 6-9).
// A text too short for the field keeps its length.
QString withStarSlot(const QString &entry, QChar slot);
QString withModeWord(const QString &entry, const QString &word);
QString withRotationWord(const QString &entry, const QString &word);

// One press of a move button on the range selFirst..selLast: every selected entry
// moves one place, each unselected entry beside a run of selected ones jumps to the
// other side of that run, and a run that already touches the end of the list stays.
struct MoveResult
{
    // For each row afterwards, the row its entry came from.
    QList<int> order;
    bool moved = false;
    // First and last selected rows afterwards; -1 when nothing is selected.
    int first = -1;
    int last = -1;
};
MoveResult moveSelectionUp(const RowFlags &selected, int selFirst, int selLast);
MoveResult moveSelectionDown(const RowFlags &selected, int selFirst, int selLast);

// The row selected after a delete: when exactly one entry was removed, the entry that
// followed it, or the new last entry when it was the last; otherwise none (-1).
// lastRemoved is the removed entry's row, newCount the number of entries left.
int rowSelectedAfterDelete(int removedCount, int lastRemoved, int newCount);

// The current entry after a delete (-1 for none): the selected row when there is one,
// else the old current entry where it is now, or the entry that took its place when it
// was removed.
int currentAfterDelete(const RowFlags &removed, int current, int selectedRow);

// The file box after an add: when exactly one file was added it is deselected and the
// file after it, if any, selected, so repeated presses walk down the folder.
struct FileWalk
{
    int deselect = -1;
    int select = -1;
};
FileWalk fileWalkAfterAdd(const QList<int> &addedFiles, int fileCount);

// The runs of selected rows, as first and last row of each.
QList<std::pair<int, int>> selectedRuns(const RowFlags &selected);

} // namespace list
