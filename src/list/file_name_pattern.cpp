#include "list/file_name_pattern.h"

#include "list/list_sort_order.h"

#include <algorithm>
#include <vector>

namespace list {

FileNamePattern::FileNamePattern(const QString &pattern)
{
    QStringList alternatives;
    for (const QString &part : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString wildcard = trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed;
        alternatives << QStringLiteral("(?:")
                        + QRegularExpression::wildcardToRegularExpression(wildcard)
                        + QStringLiteral(")");
    }
    empty_ = alternatives.isEmpty();
    any_ = QRegularExpression(alternatives.join(u'|'), QRegularExpression::CaseInsensitiveOption);
}

bool FileNamePattern::matches(const QString &name) const
{
    return !empty_ && any_.match(name).hasMatch();
}

void sortInFileBoxOrder(QStringList &names)
{
    struct Named
    {
        QString lower;
        QString name;
    };
    std::vector<Named> items;
    items.reserve(static_cast<size_t>(names.size()));
    for (QString &name : names)
        items.push_back({name.toLower(), std::move(name)});
    std::sort(items.begin(), items.end(), [](const Named &a, const Named &b) {
        if (a.lower != b.lower)
            return lessByCharacterCode(a.lower, b.lower);
        return lessByCharacterCode(a.name, b.name);
    });
    for (size_t i = 0; i < items.size(); ++i)
        names[static_cast<qsizetype>(i)] = std::move(items[i].name);
}

} // namespace list
