#include "core/module1.h"
#include "support/test_environment.h"

#include <cmath>
#include <limits>

namespace {

using namespace core;

class Module1 : public testing_support::KaleidonTest
{
};

struct PathCase
{
    QString path;
    QString dir;
    QString file;
    QString ext;
    QString stripped;
};

TEST_F(Module1, PathRoutines)
{
    const PathCase cases[] = {
            {"/home/u/pic.bmp", "/home/u/", "pic.bmp", "bmp", "/home/u/pic"},
            {"pic.tar.gz", "", "pic.tar.gz", "gz", "pic.tar"},
            // A dot in a folder name counts for ExtPart when the file name has none.
            {"/home/u.v/readme", "/home/u.v/", "readme", "v/readme", "/home/u.v/readme"},
            {"/home/u/", "/home/u/", "", "/home/u/", "/home/u/"},
            {"/", "/", "", "/", "/"},
            {"", "", "", "", ""},
            {"noext", "", "noext", "noext", "noext"},
            {"/a/.hidden", "/a/", ".hidden", "hidden", "/a/"},
            {"/a/b.", "/a/", "b.", "", "/a/b"},
            {"/壁紙/海.JPG", "/壁紙/", "海.JPG", "JPG", "/壁紙/海"},
            // Only "/" separates folders.
            {"C:\\pics\\a.bmp", "", "C:\\pics\\a.bmp", "bmp", "C:\\pics\\a"},
    };
    for (const PathCase &c : cases) {
        const std::string what = c.path.toStdString();
        EXPECT_EQ(DirPart(c.path), c.dir) << what;
        EXPECT_EQ(FilePart(c.path), c.file) << what;
        EXPECT_EQ(ExtPart(c.path), c.ext) << what;
        EXPECT_EQ(StripExt(c.path), c.stripped) << what;
    }
}

TEST_F(Module1, WithSlashEndsAFolderInOneSlash)
{
    const struct
    {
        QString folder;
        QString withSlash;
    } cases[] = {
            {"/home/u", "/home/u/"},
            {"/home/u/", "/home/u/"},
            {"/", "/"},
            {"", "/"},
            {"relative", "relative/"},
            // Only the end counts: a doubled slash stays, a backslash is no separator.
            {"/a//", "/a//"},
            {"C:\\pics\\", "C:\\pics\\/"},
            {"/壁紙", "/壁紙/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithSlash(c.folder), c.withSlash) << c.folder.toStdString();
}

TEST_F(Module1, ValReadsTheNumberAtTheStart)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
            {"", 0},       {"12", 12},     {" 1 2 3", 123}, {"\t-42abc", -42}, {"abc12", 0},
            {"3.5", 3.5},  {"1.2.3", 1.2}, {".5", 0.5},     {"5.", 5},         {"-", 0},
            {"+7", 7},     {"- 5", -5},    {"--5", 0},      {"+-5", 0},        {".", 0},
            {"1e3", 1000}, {"1E+2x", 100}, {"1 e 2", 100},  {"1e-2", 0.01},    {"2e", 2},
            {"2e-", 2},    {"2ex", 2},     {"1,000", 1},    {"0x10", 0},       {"\n 8\n", 8},
            {"1e-999", 0}, {"007", 7},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(Val(QStringLiteral("1e999"))));
    EXPECT_EQ(Val(QStringLiteral("１２")), 0) << "full-width digits are not digits";
}

TEST_F(Module1, ToInt16RoundsToEvenAndClamps)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        int16_t result;
    } cases[] = {
            {2.5, 2},         {3.5, 4},       {-2.5, -2},         {0.5, 0},
            {1.5, 2},         {2.4999, 2},    {-0.4, 0},          {32767.4, 32767},
            {32767.5, 32767}, {40000, 32767}, {-32768.5, -32768}, {-40000, -32768},
            {inf, 32767},     {-inf, -32768}, {std::nan(""), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToInt16(c.value), c.result) << c.value;
}

TEST_F(Module1, ReadCountReadsTheFirstLine)
{
    const struct
    {
        const char *bytes;
        int16_t count;
    } cases[] = {
            {"41\r\n", 41},
            {"  7  \r\n", 7},
            {"2.5\r\n", 2},
            {"3.5", 4},
            {"abc\r\n5\r\n", 0},
            {"", 0},
            {"12\n34\n", 12},
            {"99999\r\n", 32767},
            {"-99999\r\n", -32768},
            {"\xEF\xBB\xBF"
             "8\r\n",
             8},
    };
    for (const auto &c : cases) {
        const QString file = writeFile(QStringLiteral("count.txt"), c.bytes);
        EXPECT_EQ(ReadCount(file), c.count) << '"' << c.bytes << '"';
    }
    EXPECT_EQ(ReadCount(path(QStringLiteral("missing.txt"))), 0);
    EXPECT_EQ(ReadCount(workDir()), 0) << "a folder is no counter";
}

TEST_F(Module1, WriteCountThenReadCount)
{
    const QString file = path(QStringLiteral("Kaleidon_LoadCount.txt"));
    for (const int16_t n : {int16_t(1), int16_t(100), int16_t(-32768), int16_t(32767)}) {
        EXPECT_EQ(WriteCount(file, n), n);
        EXPECT_EQ(ReadCount(file), n);
    }
    EXPECT_EQ(WriteCount(file, 1), 1);
    EXPECT_EQ(readFile(file), QByteArray("1\r\n"));
    EXPECT_EQ(WriteCount(path(QStringLiteral("no folder/count.txt")), 3), 3);
}

} // namespace
