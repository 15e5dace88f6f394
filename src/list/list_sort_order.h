#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace list {

// The keys the list is sorted by, numbered as the sort menu's KeyMode.
enum class SortKey : int16_t { FileName = 0, Folder = 1, Extension = 2 };

// Ordinal order by character code (UTF-16 code units, as the program's strings hold
// them): no locale, no case folding.
bool lessByCharacterCode(QStringView a, QStringView b);

// The key of an entry: its path upper-cased, then the folder part up to and including
// the last "/", the text after it, or the text after the last "." anywhere in the path
// (the whole path when it has none).
QString sortKey(const QString &entry, SortKey key);

// The order the list's exchange sort leaves the keys in: for each place from the
// first, every later place whose key is strictly smaller than the one held there
// swaps with it. Equal keys do not keep their order (B, B, A ends as A, the second B,
// the first B); this gives exactly that order in O(n log n). result[place] is the
// index of the key that ends there.
QList<int> exchangeSortOrder(const QStringList &keys);

// True when the order moves nothing (the exchange sort made no swap).
bool isIdentityOrder(const QList<int> &order);

} // namespace list
