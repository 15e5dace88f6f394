#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

QString scratchFolder()
{
    static const QTemporaryDir folder;
    check(folder.isValid(), "no scratch folder");
    return folder.path();
}

QString writeScratchFile(const QString &name, QByteArrayView content)
{
    const QString path = scratchFolder() + u'/' + name;
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file not writable");
    check(file.write(content.data(), content.size()) == content.size(), "scratch file not written");
    return path;
}

void check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
