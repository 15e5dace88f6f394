#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace tools {

// The missing-file check and its wizard as plain rules: entry texts, the name index by
// first letter, the candidate chains and the wizard's texts.

// Whether the entry's star slot holds the missing mark "？".
bool isMissing(const QString &entry);
// The entry with "？" in its star slot.
QString markMissing(const QString &entry);
// The entry relinked to path: star slot "　", its mode and rotation kept.
QString relinkedEntry(const QString &entry, const QString &path);

// The file name a missing entry is looked for by: the text after the last "/". A path
// with no "/" at all was written on the old platform ("C:\WALL\SEA.JPG"): its name
// follows the last "\" or, without one, the drive's ":".
QString missingFileName(const QString &path);

// Whether two file names are the same apart from letter case (Unicode case folding).
bool sameFileName(const QString &a, const QString &b);

// The chain of a name's first character: 0 to 25 for letters that fold to "a" to "z",
// 26 for every other first character (digits, signs, double-byte characters, none).
int letterChain(const QString &name);

// The names one search collected, chained by first letter: a chain runs from the last
// name added to the first, so a row walks only the names of its own first letter.
class NameIndex
{
public:
    static constexpr int kChains = 27;

    // Indexes of the names equal to name apart from letter case, last collected first.
    QList<qsizetype> matches(const QStringList &names, const QString &name) const;
    void add(qsizetype index, const QString &name);

private:
    std::array<qsizetype, kChains> heads_ = [] {
        std::array<qsizetype, kChains> heads{};
        heads.fill(-1);
        return heads;
    }();
    QList<qsizetype> next_;
};

// The candidates of every row: slots 0 to N-1 are chain heads, later slots candidates.
// A new candidate goes in front of its row's chain; dropping one unlinks it.
class CandidateStore
{
public:
    // Forgets every candidate; rows rows, each without one.
    void reset(qsizetype rows);
    qsizetype rows() const { return rows_; }
    void add(qsizetype row, const QString &path);
    bool has(qsizetype row) const;
    // The candidates in chain order; the first replaces the entry.
    QStringList candidates(qsizetype row) const;
    // Unlinks the row's first candidate; false when it had none.
    bool dropFirst(qsizetype row);
    // Rows with at least one candidate.
    qsizetype rowsWithCandidates() const;

private:
    qsizetype head(qsizetype row) const;

    qsizetype rows_ = 0;
    QStringList paths_;
    QList<qsizetype> next_;
};

// Matches the rows' names against the names one search collected (paths[k] is the full
// path of names[k]): every equal name becomes a candidate of its row, in collection
// order in front of earlier searches' candidates. found[r] tells whether row r got one;
// the number of such rows is returned.
struct MatchProgress
{
    // Told each name as it is indexed (index, count).
    std::function<void(qsizetype, qsizetype)> indexing;
    // Told each row before it is matched (row, rows).
    std::function<void(qsizetype, qsizetype)> matching;
};
qsizetype matchMissingNames(const QStringList &rowNames, const QStringList &names,
                            const QStringList &paths, CandidateStore &store, QList<bool> &found,
                            const MatchProgress &progress = {});

// "次の N 個のﾌｧｲﾙが見つかりませんでした。"
QString missingRowsText(qsizetype rows);
// The check's status line: "N個のﾌｧｲﾙが見つかりませんでした。" or, for 0,
// "ﾌｧｲﾙは全て見つかりました。"
QString checkResultText(qsizetype missing);
// A search's result: how many rows it found, then how many are still without a
// candidate (or that all were found).
QString searchResultText(qsizetype found, qsizetype withCandidates, qsizetype rows);

} // namespace tools
