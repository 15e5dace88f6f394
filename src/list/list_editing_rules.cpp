#include "list/list_editing_rules.h"

#include "list/list_entry.h"

#include <algorithm>
#include <numeric>

namespace list {

namespace {

constexpr qsizetype kModeAt = 2;
constexpr qsizetype kRotationAt = 5;

// Writes word over the text from position at, never past its end.
QString overwrite(const QString &text, qsizetype at, const QString &word)
{
    const qsizetype count = std::min(word.size(), std::max<qsizetype>(0, text.size() - at));
    if (count == 0)
        return text;
    QString result = text;
    result.replace(at, count, word.left(count));
    return result;
}

template<typename T>
void rotateLeft(QList<T> &items, int first, int last)
{
    std::rotate(items.begin() + first, items.begin() + first + 1, items.begin() + last + 1);
}

template<typename T>
void rotateRight(QList<T> &items, int first, int last)
{
    std::rotate(items.begin() + first, items.begin() + last, items.begin() + last + 1);
}

MoveResult startMove(const RowFlags &selected)
{
    MoveResult result;
    result.order.resize(selected.size());
    std::iota(result.order.begin(), result.order.end(), 0);
    return result;
}

void finishMove(MoveResult &result, const RowFlags &flags)
{
    const auto first = std::find(flags.begin(), flags.end(), true);
    if (first == flags.end())
        return;
    result.first = static_cast<int>(first - flags.begin());
    result.last
            = static_cast<int>(flags.rend() - std::find(flags.rbegin(), flags.rend(), true)) - 1;
}

} // namespace

QChar toggledStarSlot(const QString &firstSelected)
{
    return isMarked(firstSelected) ? kUnmarked : kStarMark;
}

QString withStarSlot(const QString &entry, QChar slot)
{
    return overwrite(entry, 0, QString(slot));
}

QString withModeWord(const QString &entry, const QString &word)
{
    return overwrite(entry, kModeAt, word);
}

QString withRotationWord(const QString &entry, const QString &word)
{
    return overwrite(entry, kRotationAt, word);
}

// Each jump takes the unselected entry in front of a run out and puts it in again
// behind the run: a rotation of the rows from the entry to the end of the run. The
// rotations never overlap and the walk goes on behind each one, so the whole press
// is one pass over the range.
MoveResult moveSelectionUp(const RowFlags &selected, int selFirst, int selLast)
{
    MoveResult result = startMove(selected);
    RowFlags flags = selected;
    const int last = std::min(selLast, static_cast<int>(flags.size()) - 1);
    for (int i = std::max(selFirst - 1, 0); i <= last - 1;) {
        if (flags[i] || !flags[i + 1]) {
            ++i;
            continue;
        }
        // With the entry taken out, row p holds what was at p + 1: the first
        // unselected one ends the run.
        int to = last;
        for (int p = i; p <= last - 1; ++p) {
            if (!flags[p + 1]) {
                to = p;
                break;
            }
        }
        rotateLeft(result.order, i, to);
        rotateLeft(flags, i, to);
        result.moved = true;
        i = to + 1;
    }
    finishMove(result, flags);
    return result;
}

MoveResult moveSelectionDown(const RowFlags &selected, int selFirst, int selLast)
{
    MoveResult result = startMove(selected);
    RowFlags flags = selected;
    const int count = static_cast<int>(flags.size());
    for (int i = std::min(selLast + 1, count - 1); i >= selFirst + 1 && i >= 1;) {
        if (flags[i] || !flags[i - 1]) {
            --i;
            continue;
        }
        // The entry goes in front of the run of selected entries that ended at i - 1.
        int to = selFirst;
        for (int j = i - 1; j >= selFirst + 1; --j) {
            if (!flags[j]) {
                to = j + 1;
                break;
            }
        }
        rotateRight(result.order, to, i);
        rotateRight(flags, to, i);
        result.moved = true;
        i = to - 1;
    }
    finishMove(result, flags);
    return result;
}

int rowSelectedAfterDelete(int removedCount, int lastRemoved, int newCount)
{
    if (removedCount != 1)
        return -1;
    if (lastRemoved < newCount)
        return lastRemoved;
    if (lastRemoved == newCount && newCount > 0)
        return lastRemoved - 1;
    return -1;
}

int currentAfterDelete(const RowFlags &removed, int current, int selectedRow)
{
    if (selectedRow >= 0)
        return selectedRow;
    const int count = static_cast<int>(removed.size());
    if (current < 0 || current >= count)
        return -1;
    const int before
            = static_cast<int>(std::count(removed.begin(), removed.begin() + current, true));
    const int left = count - static_cast<int>(std::count(removed.begin(), removed.end(), true));
    return left == 0 ? -1 : std::min(current - before, left - 1);
}

FileWalk fileWalkAfterAdd(const QList<int> &addedFiles, int fileCount)
{
    if (addedFiles.size() != 1)
        return {};
    const int row = addedFiles.front();
    return {row, row + 1 < fileCount ? row + 1 : -1};
}

QList<std::pair<int, int>> selectedRuns(const RowFlags &selected)
{
    QList<std::pair<int, int>> runs;
    const int count = static_cast<int>(selected.size());
    for (int i = 0; i < count; ++i) {
        if (!selected[i])
            continue;
        const int first = i;
        while (i + 1 < count && selected[i + 1])
            ++i;
        runs.append({first, i});
    }
    return runs;
}

} // namespace list
