// The text reader and writer on what is not a text file, or too much of one: folders,
// named pipes, sockets and devices (also behind links) are refused without blocking and
// never replaced by a save, a file over the limit is refused before it is read, and a
// file is read as its lines are asked for.
#include "platform/text_file.h"
#include "support/file_permission_checks.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::TextFileReader;
using testing_support::ScopedFilePermissionChecks;

constexpr qint64 kLimit = 1024 * 1024;

class TextFileBounds : public testing_support::KaleidonTest
{
public:
    // For the table's makers.
    using KaleidonTest::path;
    using KaleidonTest::writeFile;

    // A socket bound at a name in the work folder (the current directory: a full path
    // may be too long for a socket's address).
    QString socketFile(const char *name)
    {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name, sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof(address)),
                  0);
        return path(QString::fromLatin1(name));
    }

protected:
    void TearDown() override
    {
        if (socket_ >= 0)
            ::close(socket_);
        KaleidonTest::TearDown();
    }

private:
    int socket_ = -1;
};

struct KindCase
{
    const char *what;
    // Makes the file and returns the name to open.
    std::function<QString(TextFileBounds &)> make;
    bool opens;
    bool refused;
    // Words the reason holds besides the name.
    const char *reason;
};

QString fifo(TextFileBounds &t, const char *name)
{
    const QString file = t.path(QString::fromLatin1(name));
    EXPECT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    return file;
}

QString linkTo(TextFileBounds &t, const QString &target, const char *name)
{
    const QString file = t.path(QString::fromLatin1(name));
    EXPECT_TRUE(QFile::link(target, file));
    return file;
}

QString sized(TextFileBounds &t, const char *name, qint64 bytes)
{
    const QString file = t.writeFile(QString::fromLatin1(name), "Kaleidon\r\n");
    EXPECT_EQ(::truncate(QFile::encodeName(file).constData(), bytes), 0);
    return file;
}

TEST_F(TextFileBounds, OnlyARegularFileWithinTheLimitIsRead)
{
    const KindCase cases[] = {
            {"a list", [](TextFileBounds &t) { return t.writeFile("list.txt", "Kaleidon\r\n"); },
             true, false, ""},
            {"an empty file", [](TextFileBounds &t) { return t.writeFile("empty.txt", {}); }, true,
             false, ""},
            {"a link to a list",
             [](TextFileBounds &t) {
                 return linkTo(t, t.writeFile("target.txt", "Kaleidon\r\n"), "to list.txt");
             },
             true, false, ""},
            {"exactly the limit", [](TextFileBounds &t) { return sized(t, "full.txt", kLimit); },
             true, false, ""},
            {"one byte over the limit",
             [](TextFileBounds &t) { return sized(t, "over.txt", kLimit + 1); }, false, true,
             "大きすぎる"},
            {"a 1 GiB sparse file",
             [](TextFileBounds &t) { return sized(t, "video.mp4", qint64{1} << 30); }, false, true,
             "1 MB"},
            {"a folder", [](TextFileBounds &t) { return t.path("."); }, false, true, "フォルダ"},
            {"a named pipe", [](TextFileBounds &t) { return fifo(t, "pipe.txt"); }, false, true,
             "名前付きパイプ"},
            {"a link to a named pipe",
             [](TextFileBounds &t) { return linkTo(t, fifo(t, "pipe2"), "to pipe.txt"); }, false,
             true, "名前付きパイプ"},
            {"a socket", [](TextFileBounds &t) { return t.socketFile("socket.txt"); }, false, true,
             "ソケット"},
            {"/dev/zero", [](TextFileBounds &) { return QStringLiteral("/dev/zero"); }, false, true,
             "デバイス"},
            {"/dev/urandom", [](TextFileBounds &) { return QStringLiteral("/dev/urandom"); }, false,
             true, "デバイス"},
            {"a link to /dev/zero",
             [](TextFileBounds &t) {
                 return linkTo(t, QStringLiteral("/dev/zero"), "to zero.txt");
             },
             false, true, "デバイス"},
            {"a missing file", [](TextFileBounds &t) { return t.path("missing.txt"); }, false,
             false, "開けません"},
            {"a dangling link",
             [](TextFileBounds &t) { return linkTo(t, t.path("nowhere"), "dangling.txt"); }, false,
             false, "開けません"},
    };
    for (const KindCase &c : cases) {
        const QString file = c.make(*this);
        TextFileReader reader;
        EXPECT_EQ(reader.open(file, kLimit), c.opens) << c.what;
        EXPECT_EQ(reader.refused(), c.refused) << c.what;
        if (c.opens) {
            EXPECT_TRUE(reader.errorString().isEmpty()) << c.what;
            continue;
        }
        EXPECT_TRUE(reader.atEnd()) << c.what;
        EXPECT_TRUE(reader.errorString().contains(file)) << c.what;
        EXPECT_TRUE(reader.errorString().contains(QString::fromUtf8(c.reason)))
                << c.what << ": " << reader.errorString().toStdString();
    }
}

TEST_F(TextFileBounds, AFileThatCannotBeOpenedIsNotRefused)
{
    const QString file = writeFile("secret.txt", "Kaleidon\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    TextFileReader reader;
    bool opened = true;
    {
        const ScopedFilePermissionChecks asUser;
        opened = reader.open(file, kLimit);
    }
    EXPECT_FALSE(opened);
    EXPECT_FALSE(reader.refused());
    EXPECT_TRUE(reader.errorString().contains(file));
}

TEST_F(TextFileBounds, AFileWithoutASizeIsReadNoFurtherThanTheLimit)
{
    // The kernel's files say they are empty and are not: the limit bounds what is read.
    TextFileReader reader;
    ASSERT_TRUE(reader.open(QStringLiteral("/proc/self/maps"), 100));
    EXPECT_EQ(reader.size(), 0);
    qsizetype characters = 0;
    while (!reader.atEnd())
        characters += reader.readLine().size();
    EXPECT_GT(characters, 0);
    EXPECT_LE(reader.position(), 100);
}

TEST_F(TextFileBounds, TheRestIsReadAsTheLinesAreAskedFor)
{
    // Far more than one read takes: what follows the first line is read only when asked
    // for, so a change made after the first line was read shows.
    const QByteArray filler = QByteArray(1000, 'x') + "\r\n";
    const QString file = writeFile("late.txt", "Kaleidon\r\n" + filler.repeated(1000) + "old\r\n");
    TextFileReader reader;
    ASSERT_TRUE(reader.open(file, kLimit));
    ASSERT_TRUE(reader.readLineIs(QLatin1StringView("Kaleidon")));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(f.size() - 5));
        ASSERT_EQ(f.write("new\r\n"), 5);
    }
    QString last;
    while (!reader.atEnd())
        last = reader.readLine();
    EXPECT_EQ(last, QStringLiteral("new"));
}

TEST_F(TextFileBounds, TheFirstLineIsComparedAsItIsWritten)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool is;
    } cases[] = {
            {"the magic line", "Kaleidon\r\nTN /a.jpg\r\n", true},
            {"after a byte order mark", "\xEF\xBB\xBFKaleidon\n", true},
            {"alone without a line end", "Kaleidon", true},
            {"in a CP932 file", "Kaleidon\r\nTN /\x95\xC7\x8E\x86.jpg\r\n", true},
            {"with a blank after it", "Kaleidon \r\n", false},
            {"in other letters", "kaleidon\r\n", false},
            {"a picture's bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), false},
            {"empty", QByteArray(), false},
    };
    for (const auto &c : cases) {
        TextFileReader reader;
        ASSERT_TRUE(reader.open(writeFile("first.txt", c.bytes), kLimit)) << c.what;
        EXPECT_EQ(reader.readLineIs(QLatin1StringView("Kaleidon")), c.is) << c.what;
    }
}

TEST_F(TextFileBounds, TheCodePageIsDecidedBeyondTheFirstPieceRead)
{
    // A line valid as UTF-8 near the start, the CP932 that decides far behind it.
    const QByteArray filler = QByteArray(100, 'a') + "\r\n";
    TextFileReader legacy;
    ASSERT_TRUE(
            legacy.open(writeFile("legacy.txt",
                                  "\xC3\xBD\r\n" + filler.repeated(2000) + "\x95\xC7\x8E\x86\r\n"),
                        kLimit));
    EXPECT_EQ(legacy.readLine(), QStringLiteral("ﾃｽ"));

    // UTF-8 characters across every place a read could end: still UTF-8.
    const QByteArray wall = "\xE5\xA3\x81";
    TextFileReader utf8;
    ASSERT_TRUE(utf8.open(writeFile("utf8.txt", wall.repeated(100000) + "\r\n"), kLimit));
    EXPECT_EQ(utf8.readLine(), QString(100000, QChar(0x58C1)));

    // A UTF-8 character cut off by the end of the file: CP932.
    TextFileReader cut;
    ASSERT_TRUE(cut.open(writeFile("cut.txt", "\xE5\xA3\x81\r\n\xE5\xA3"), kLimit));
    EXPECT_NE(cut.readLine(), QStringLiteral("壁"));
}

TEST_F(TextFileBounds, ASaveReplacesOnlyARegularFile)
{
    // A device of the test's own (a null device), so that a save that went wrong could
    // not replace one the system uses.
    const QString device = path("null");
    ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0)
            << "making a device takes root, as the tests run";
    const struct
    {
        const char *what;
        QString file;
        const char *reason;
    } cases[] = {
            {"a named pipe", fifo(*this, "pipe.txt"), "名前付きパイプ"},
            {"a link to a named pipe", linkTo(*this, fifo(*this, "pipe2"), "to pipe.txt"),
             "名前付きパイプ"},
            {"a device", device, "デバイス"},
            {"a link to a device", linkTo(*this, device, "to null.txt"), "デバイス"},
            {"a socket", socketFile("socket.txt"), "ソケット"},
            {"a folder", path("folder.txt"), "フォルダ"},
    };
    ASSERT_TRUE(QDir().mkpath(path("folder.txt")));
    const auto kind = [](const QString &file) {
        struct stat st
        {
        };
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st.st_mode & S_IFMT;
    };
    const QStringList before = QDir(workDir()).entryList(QDir::AllEntries | QDir::System
                                                         | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto &c : cases) {
        const mode_t was = kind(c.file);
        QString error;
        EXPECT_FALSE(platform::writeTextFile(c.file, {QStringLiteral("Kaleidon")},
                                             platform::LineEnd::CrLf, &error))
                << c.what;
        EXPECT_TRUE(error.contains(c.file)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason)))
                << c.what << ": " << error.toStdString();
        EXPECT_EQ(kind(c.file), was) << c.what;
    }
    EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                        | QDir::NoDotAndDotDot),
              before);

    // Through a link to a regular file, the file is written and the link stays.
    const QString target = writeFile("target.txt", "old\r\n");
    const QString link = linkTo(*this, target, "to target.txt");
    ASSERT_TRUE(platform::writeTextFile(link, {QStringLiteral("new")}));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), QByteArray("new\r\n"));
}

} // namespace
