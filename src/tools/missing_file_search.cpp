#include "tools/missing_file_search.h"

#include "list/list_entry.h"

namespace tools {

bool isMissing(const QString &entry)
{
    return entry.startsWith(list::kMissingMark);
}

QString markMissing(const QString &entry)
{
    return list::kMissingMark + entry.mid(1);
}

QString relinkedEntry(const QString &entry, const QString &path)
{
    return list::composeEntry(list::entryMode(entry), list::entryRotation(entry), path);
}

QString missingFileName(const QString &path)
{
    if (path.contains(u'/'))
        return path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype backslash = path.lastIndexOf(u'\\');
    if (backslash >= 0)
        return path.mid(backslash + 1);
    // "C:SEA.JPG": a file in the drive's current folder.
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return path.mid(2);
    return path;
}

bool sameFileName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int letterChain(const QString &name)
{
    if (name.isEmpty())
        return NameIndex::kChains - 1;
    // Folded as the comparison folds, so names equal apart from case share a chain
    // (the Kelvin sign "K" goes with "k").
    const char16_t c = name[0].toCaseFolded().unicode();
    return c >= u'a' && c <= u'z' ? c - u'a' : NameIndex::kChains - 1;
}

QList<qsizetype> NameIndex::matches(const QStringList &names, const QString &name) const
{
    QList<qsizetype> found;
    for (qsizetype k = heads_[static_cast<size_t>(letterChain(name))]; k >= 0; k = next_[k]) {
        if (sameFileName(names[k], name))
            found.append(k);
    }
    return found;
}

void NameIndex::add(qsizetype index, const QString &name)
{
    if (next_.size() <= index)
        next_.resize(index + 1, -1);
    qsizetype &head = heads_[static_cast<size_t>(letterChain(name))];
    next_[index] = head;
    head = index;
}

void CandidateStore::reset(qsizetype rows)
{
    rows_ = rows;
    paths_ = QStringList(rows);
    next_ = QList<qsizetype>(rows, -1);
}

qsizetype CandidateStore::head(qsizetype row) const
{
    return row >= 0 && row < rows_ ? next_[row] : -1;
}

void CandidateStore::add(qsizetype row, const QString &path)
{
    if (row < 0 || row >= rows_)
        return;
    paths_.append(path);
    next_.append(next_[row]);
    next_[row] = next_.size() - 1;
}

bool CandidateStore::has(qsizetype row) const
{
    return head(row) >= 0;
}

QStringList CandidateStore::candidates(qsizetype row) const
{
    QStringList result;
    for (qsizetype s = head(row); s >= 0; s = next_[s])
        result.append(paths_[s]);
    return result;
}

bool CandidateStore::dropFirst(qsizetype row)
{
    const qsizetype first = head(row);
    if (first < 0)
        return false;
    next_[row] = next_[first];
    return true;
}

qsizetype CandidateStore::rowsWithCandidates() const
{
    qsizetype with = 0;
    for (qsizetype r = 0; r < rows_; ++r)
        with += has(r) ? 1 : 0;
    return with;
}

qsizetype matchMissingNames(const QStringList &rowNames, const QStringList &names,
                            const QStringList &paths, CandidateStore &store, QList<bool> &found,
                            const MatchProgress &progress)
{
    NameIndex index;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (progress.indexing)
            progress.indexing(k, names.size());
        index.add(k, names[k]);
    }
    found = QList<bool>(rowNames.size(), false);
    qsizetype rowsFound = 0;
    for (qsizetype r = 0; r < rowNames.size(); ++r) {
        if (progress.matching)
            progress.matching(r, rowNames.size());
        // Last collected first, each put in front: the row reads in collection order.
        const QList<qsizetype> equal = index.matches(names, rowNames[r]);
        for (const qsizetype k : equal)
            store.add(r, paths[k]);
        if (!equal.isEmpty()) {
            found[r] = true;
            ++rowsFound;
        }
    }
    return rowsFound;
}

QString missingRowsText(qsizetype rows)
{
    return QStringLiteral("次の %1 個のﾌｧｲﾙが見つかりませんでした。").arg(rows);
}

QString checkResultText(qsizetype missing)
{
    return missing == 0 ? QStringLiteral("ﾌｧｲﾙは全て見つかりました。")
                        : QStringLiteral("%1個のﾌｧｲﾙが見つかりませんでした。").arg(missing);
}

QString searchResultText(qsizetype found, qsizetype withCandidates, qsizetype rows)
{
    const QString first = found == 0
            ? QStringLiteral("このﾌｫﾙﾀﾞからは一つも見つかりません。")
            : QStringLiteral("このﾌｫﾙﾀﾞから %1 個のﾌｧｲﾙが見つかりました。").arg(found);
    const QString second = found < rows
            ? QStringLiteral("%1 個のﾌｧｲﾙがまだ見つかっていません。").arg(rows - withCandidates)
            : QStringLiteral("全てのﾌｧｲﾙが見つかりました。");
    return first + second;
}

} // namespace tools
