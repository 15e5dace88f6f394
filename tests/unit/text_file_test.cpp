#include "platform/text_file.h"
#include "support/file_permission_checks.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

namespace {

using platform::decodeText;
using platform::LineEnd;
using platform::TextFileReader;
using platform::writeTextFile;

// Far above every file written here.
constexpr qint64 kLimit = 1024 * 1024;

class TextFile : public testing_support::KaleidonTest
{
};

struct DecodeCase
{
    const char *what;
    QByteArray bytes;
    QString text;
};

TEST_F(TextFile, DecodesUtf8AndLegacyCp932)
{
    const DecodeCase cases[] = {
            {"empty", QByteArray(), QString()},
            {"ascii", "C:\\pics\\a.bmp", QStringLiteral("C:\\pics\\a.bmp")},
            {"utf-8", "\xE5\xA3\x81\xE7\xB4\x99", QStringLiteral("壁紙")},
            {"utf-8 with BOM", "\xEF\xBB\xBFKaleidon", QStringLiteral("Kaleidon")},
            // Found by fuzzing: the mark after the file's own is a character of the text.
            {"utf-8 with two BOMs",
             "\xEF\xBB\xBF\xEF\xBB\xBF"
             "f",
             QStringLiteral("\uFEFFf")},
            {"cp932 kanji", "\x95\xC7\x8E\x86", QStringLiteral("壁紙")},
            {"cp932 trail byte 0x5C", "\x95\x5C\\", QStringLiteral("表\\")},
            {"cp932 wave dash and minus", "\x81\x60\x81\x7C", QStringLiteral("～－")},
            {"cp932 half-width kana", "\xD8\xBD\xC4", QStringLiteral("ﾘｽﾄ")},
            {"cp932 lead byte cut off", QByteArray("a\x95", 2), QStringLiteral("a\uFFFD")},
            {"bytes of no code page",
             "a\xFF"
             "b",
             QStringLiteral("a\uFFFDb")},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.what;
}

TEST_F(TextFile, ReaderSplitsLfAndCrLfAndCountsBytes)
{
    const QByteArray bytes = "Kaleidon\r\n\xE5\xA3\x81\xE7\xB4\x99\n\r\n\nlast";
    TextFileReader reader;
    ASSERT_TRUE(reader.open(writeFile("lines.txt", bytes), kLimit));
    EXPECT_EQ(reader.size(), bytes.size());

    const QString lines[] = {QStringLiteral("Kaleidon"), QStringLiteral("壁紙"), QString(),
                             QString(), QStringLiteral("last")};
    const qint64 positions[] = {10, 17, 19, 20, bytes.size()};
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(reader.atEnd()) << i;
        EXPECT_EQ(reader.readLine(), lines[i]) << i;
        EXPECT_EQ(reader.position(), positions[i]) << i;
    }
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readLine(), QString());
}

TEST_F(TextFile, ReaderKeepsACrInsideALine)
{
    TextFileReader reader;
    ASSERT_TRUE(reader.open(writeFile("cr.txt", "a\rb\r\n"), kLimit));
    EXPECT_EQ(reader.readLine(), QStringLiteral("a\rb"));
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(TextFile, ReaderDecidesTheCodePageForTheWholeFile)
{
    // The first line alone is valid UTF-8 ("ý"), but the file is CP932 ("ﾃｽ").
    TextFileReader reader;
    ASSERT_TRUE(reader.open(writeFile("legacy.txt", "\xC3\xBD\r\n\x95\xC7\x8E\x86\r\n"), kLimit));
    EXPECT_EQ(reader.readLine(), QStringLiteral("ﾃｽ"));
    EXPECT_EQ(reader.readLine(), QStringLiteral("壁紙"));
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(TextFile, ReaderSkipsTheBom)
{
    TextFileReader reader;
    ASSERT_TRUE(reader.open(writeFile("bom.txt", "\xEF\xBB\xBF\xE5\xA3\x81\r\n"), kLimit));
    EXPECT_EQ(reader.position(), 3);
    EXPECT_EQ(reader.readLine(), QStringLiteral("壁"));
}

TEST_F(TextFile, ReaderKeepsAByteOrderMarkThatStartsALine)
{
    TextFileReader reader;
    ASSERT_TRUE(reader.open(writeFile("marks.txt",
                                      "a\r\n\xEF\xBB\xBF"
                                      "b\r\n"),
                            kLimit));
    EXPECT_EQ(reader.readLine(), QStringLiteral("a"));
    EXPECT_EQ(reader.readLine(), QStringLiteral("\uFEFFb"));
}

TEST_F(TextFile, ReaderReportsAMissingFile)
{
    TextFileReader reader;
    EXPECT_FALSE(reader.open(path("missing.txt"), kLimit));
    EXPECT_FALSE(reader.errorString().isEmpty());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.open(QString(), kLimit));
}

TEST_F(TextFile, WritesUtf8WithoutBomAndTheChosenLineEnd)
{
    const QString file = path("out.txt");
    const QStringList lines = {QStringLiteral("Kaleidon"), QStringLiteral("壁紙"), QString()};
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(writeTextFile(file, lines, LineEnd::CrLf, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readFile(file), QByteArray("Kaleidon\r\n\xE5\xA3\x81\xE7\xB4\x99\r\n\r\n"));

    ASSERT_TRUE(writeTextFile(file, lines, LineEnd::Lf));
    EXPECT_EQ(readFile(file), QByteArray("Kaleidon\n\xE5\xA3\x81\xE7\xB4\x99\n\n"));

    ASSERT_TRUE(writeTextFile(file, {}));
    EXPECT_EQ(readFile(file), QByteArray());
}

TEST_F(TextFile, WrittenLinesReadBack)
{
    const QStringList lines = {QStringLiteral("～－\\表"), QStringLiteral("ﾘｽﾄ"), QString()};
    const QString file = path("round.txt");
    ASSERT_TRUE(writeTextFile(file, lines));
    TextFileReader reader;
    ASSERT_TRUE(reader.open(file, kLimit));
    QStringList read;
    while (!reader.atEnd())
        read << reader.readLine();
    EXPECT_EQ(read, lines);
}

TEST_F(TextFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    const QString folder = path("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/list.txt");
    ASSERT_TRUE(writeTextFile(file, {QStringLiteral("old")}));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    bool written = false;
    {
        const testing_support::ScopedFilePermissionChecks asOrdinaryUser;
        written = writeTextFile(file, {QStringLiteral("new")}, LineEnd::CrLf, &error);
    }
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("list.txt"))) << error.toStdString();
    EXPECT_EQ(readFile(file), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
}

TEST_F(TextFile, WriteThatRunsOutOfSpaceKeepsTheOldFile)
{
    const QString file = path("big.txt");
    ASSERT_TRUE(writeTextFile(file, {QStringLiteral("old")}));

    // A file size limit makes the write stop part way, as a full disk does: once in
    // a small write, once in a large one.
    const struct
    {
        rlim_t limit;
        QStringList lines;
    } cases[] = {
            {1000, QStringList(100, QString(100, u'x'))},
            {64 * 1024, QStringList(1000, QString(200, u'x'))},
    };
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const auto &c : cases) {
        rlimit small = saved;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool written = writeTextFile(file, c.lines, LineEnd::CrLf, &error);
        setrlimit(RLIMIT_FSIZE, &saved);

        EXPECT_FALSE(written) << c.limit;
        EXPECT_TRUE(error.contains(QStringLiteral("big.txt"))) << error.toStdString();
        EXPECT_EQ(readFile(file), QByteArray("old\r\n"));
        EXPECT_EQ(QDir(workDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.txt"});
    }
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(TextFile, WriteWithoutAUsablePathSaysWhy)
{
    const QString paths[] = {QString(), path("no such folder/a.txt"), workDir()};
    for (const QString &target : paths) {
        QString error;
        EXPECT_FALSE(writeTextFile(target, {QStringLiteral("x")}, LineEnd::CrLf, &error))
                << target.toStdString();
        EXPECT_FALSE(error.isEmpty()) << target.toStdString();
    }
}

} // namespace
