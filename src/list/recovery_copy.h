#pragma once

#include <QString>
#include <functional>

namespace list {

// A list with unsaved changes that nobody could be asked about (the program ended by
// a termination signal) is kept in a copy of its own, never over its list file: in
// folder, named after the list file with "_未保存の変更" and ".txt"
// ("Kaleidon壁紙ﾘｽﾄ.txt" gives "Kaleidon壁紙ﾘｽﾄ_未保存の変更.txt"; without a list
// file, the default list's name). A name already taken gets "(2)", "(3)"… before
// ".txt"; "" when the first 999 are all taken.
QString recoveryCopyPath(const QString &listFilePath, const QString &folder,
                         const std::function<bool(const QString &path)> &taken);

} // namespace list
