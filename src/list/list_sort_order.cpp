#include "list/list_sort_order.h"

#include "core/module1.h"
#include "list/list_entry.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace list {

namespace {

// Counts over places 0..n-1: how many marked places lie before a place, and which
// place is the k-th marked one.
class PlaceCounts
{
public:
    explicit PlaceCounts(int n) : tree_(static_cast<size_t>(n) + 1, 0) { }

    void add(int place, int delta)
    {
        for (size_t i = static_cast<size_t>(place) + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += delta;
    }
    // Marks on the places before place.
    int before(int place) const
    {
        int sum = 0;
        for (auto i = static_cast<size_t>(place); i > 0; i -= i & (~i + 1))
            sum += tree_[i];
        return sum;
    }
    // The place of the k-th mark from 0 (every mark counting one).
    int kth(int k) const
    {
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < tree_.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < tree_.size() && tree_[at + step] <= k) {
                at += step;
                k -= tree_[at];
            }
        }
        return static_cast<int>(at);
    }

private:
    std::vector<int> tree_;
};

std::u16string_view units(QStringView text)
{
    return {text.utf16(), static_cast<size_t>(text.size())};
}

// The order one class of equal keys ends in. While smaller keys remain, a pass moves
// a member only when it is the first key not greater than the class that the pass
// meets; it then takes the place of the first smaller key. Seen from the class this
// is a queue: a member joins at the back when the scan reaches it, and every smaller
// key passed after it sends the front member to the back. members are the class's
// places in list order; passed[j] counts the smaller keys after member j (up to the
// next member, or to the end for the last).
QList<int> classOrder(const QList<int> &members, const QList<int> &passed)
{
    const int count = static_cast<int>(members.size());
    // The queue as a ring: each member is inserted just before the front, at a
    // position that depends only on the counts, so the inserts are placed afterwards
    // from the last to the first.
    QList<int> insertAt(count);
    int front = 0;
    for (int j = 0; j < count; ++j) {
        insertAt[j] = front;
        const int size = j + 1;
        front = static_cast<int>((front + 1 + static_cast<qint64>(passed[j])) % size);
    }
    PlaceCounts free(count);
    for (int i = 0; i < count; ++i)
        free.add(i, 1);
    QList<int> ring(count);
    for (int j = count - 1; j >= 0; --j) {
        const int slot = free.kth(insertAt[j]);
        ring[slot] = members[j];
        free.add(slot, -1);
    }
    QList<int> order;
    order.reserve(count);
    for (int i = 0; i < count; ++i)
        order.append(ring[(front + i) % count]);
    return order;
}

} // namespace

bool lessByCharacterCode(QStringView a, QStringView b)
{
    return units(a) < units(b);
}

QString sortKey(const QString &entry, SortKey key)
{
    const QString path = entryPath(entry).toUpper();
    switch (key) {
    case SortKey::Folder:
        return core::DirPart(path);
    case SortKey::Extension:
        return core::ExtPart(path);
    case SortKey::FileName:
        break;
    }
    return core::FilePart(path);
}

QList<int> exchangeSortOrder(const QStringList &keys)
{
    const int n = static_cast<int>(keys.size());
    QList<int> byKey(n);
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&keys](int a, int b) { return lessByCharacterCode(keys[a], keys[b]); });

    QList<int> order;
    order.reserve(n);
    // Places of the keys smaller than the class at hand.
    PlaceCounts smaller(n);
    int smallerCount = 0;
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && keys[byKey[end]] == keys[byKey[first]])
            ++end;
        const QList<int> members = byKey.mid(first, end - first);
        QList<int> passed(members.size());
        for (qsizetype j = 0; j < members.size(); ++j) {
            const int upTo = j + 1 < members.size() ? smaller.before(members[j + 1]) : smallerCount;
            passed[j] = upTo - smaller.before(members[j]);
        }
        order.append(classOrder(members, passed));
        for (int place : members)
            smaller.add(place, 1);
        smallerCount += static_cast<int>(members.size());
        first = end;
    }
    return order;
}

bool isIdentityOrder(const QList<int> &order)
{
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order[i] != i)
            return false;
    }
    return true;
}

} // namespace list
