#include "list/recovery_copy.h"

#include "core/module1.h"

namespace list {

QString recoveryCopyPath(const QString &listFilePath, const QString &folder,
                         const std::function<bool(const QString &)> &taken)
{
    const QString name = core::FilePart(listFilePath);
    QString stem = core::StripExt(name);
    if (stem.isEmpty())
        stem = name.isEmpty() ? QStringLiteral("Kaleidon壁紙ﾘｽﾄ") : name;
    const QString base = core::WithSlash(folder) + stem + QStringLiteral("_未保存の変更");
    for (int n = 1; n <= 999; ++n) {
        QString candidate
                = n == 1 ? base + QStringLiteral(".txt") : base + QStringLiteral("(%1).txt").arg(n);
        if (!taken(candidate))
            return candidate;
    }
    return {};
}

} // namespace list
