// Several text files written as one: all of them or none, with the run bit when asked.
#include "platform/text_file.h"
#include "support/file_permission_checks.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using platform::LineEnd;
using platform::writeTextFiles;

class TextFileSet : public testing_support::KaleidonTest
{
protected:
    QStringList folder(const QString &name) const
    {
        return QDir(path(name)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(TextFileSet, WritesEveryFileWithItsLineEndsAndRunBit)
{
    ASSERT_TRUE(QDir().mkpath(path("d")));
    QString error = "stale";
    ASSERT_TRUE(writeTextFiles({{path("d/undo.sh"), {"#!/bin/sh", "echo 壁紙"}, true},
                                {path("d/notes.txt"), {"a"}, false}},
                               LineEnd::Lf, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readFile(path("d/undo.sh")), "#!/bin/sh\necho 壁紙\n");
    EXPECT_EQ(readFile(path("d/notes.txt")), "a\n");
    EXPECT_TRUE(QFileInfo(path("d/undo.sh")).isExecutable());
    EXPECT_FALSE(QFileInfo(path("d/notes.txt")).isExecutable());
    EXPECT_EQ(folder("d"), (QStringList{"notes.txt", "undo.sh"}));
}

TEST_F(TextFileSet, OneFileThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(path("ok")));
    ASSERT_TRUE(QDir().mkpath(path("ro")));
    writeFile("ok/first.sh", "old first");
    writeFile("ro/second.sh", "old second");
    ASSERT_TRUE(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const struct
    {
        const char *what;
        QString second;
    } cases[] = {
            {"missing folder", path("missing/second.sh")},
            {"a folder", path("ok")},
            {"read-only folder", path("ro/second.sh")},
            {"no name", QString()},
    };
    const testing_support::ScopedFilePermissionChecks checks;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(
                writeTextFiles({{path("ok/first.sh"), {"new"}, true}, {c.second, {"new"}, true}},
                               LineEnd::Lf, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readFile(path("ok/first.sh")), "old first");
        EXPECT_EQ(folder("ok"), QStringList{"first.sh"});
        EXPECT_EQ(readFile(path("ro/second.sh")), "old second");
        EXPECT_EQ(folder("ro"), QStringList{"second.sh"});
    }
    QFile::setPermissions(path("ro"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
