#include "platform/autostart.h"
#include "platform/instance_link.h"
#include "support/case_name.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

struct ExecCase
{
    const char *name;
    const char *argument;
    const char *exec; // null: refused
};

void PrintTo(const ExecCase &c, std::ostream *out)
{
    *out << c.name;
}

class DesktopExecArgumentTest : public ::testing::TestWithParam<ExecCase>
{
};

TEST_P(DesktopExecArgumentTest, StaysOneArgument)
{
    const ExecCase &c = GetParam();
    const std::optional<QString> exec
            = platform::desktopExecArgument(QString::fromUtf8(c.argument));
    if (!c.exec) {
        EXPECT_FALSE(exec.has_value());
        return;
    }
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(exec->toStdString(), c.exec);
}

INSTANTIATE_TEST_SUITE_P(
        Paths, DesktopExecArgumentTest,
        ::testing::Values(ExecCase{"Plain", "/usr/bin/kaleidon", "/usr/bin/kaleidon"},
                          ExecCase{"Japanese", "/home/太郎/kaleidon", "/home/太郎/kaleidon"},
                          ExecCase{"Space", "/opt/my apps/kaleidon", "\"/opt/my apps/kaleidon\""},
                          ExecCase{"DoubleQuote", "/a\"b/kaleidon", "\"/a\\\\\"b/kaleidon\""},
                          ExecCase{"Dollar", "/a$HOME/k", "\"/a\\\\$HOME/k\""},
                          ExecCase{"Backquote", "/a`id`/k", "\"/a\\\\`id\\\\`/k\""},
                          ExecCase{"Backslash", "/a\\b/k", "\"/a\\\\\\\\b/k\""},
                          ExecCase{"Semicolon", "/a;rm/k", "\"/a;rm/k\""},
                          ExecCase{"FieldCode", "/a%f/k", "/a%%f/k"}, ExecCase{"Empty", "", "\"\""},
                          ExecCase{"LineEnds", "/a\r\nb/k", "\"/a\\r\\nb/k\""},
                          ExecCase{"ControlCharacter", "/a\x01z/k", nullptr},
                          ExecCase{"Delete", "/a\x7f/k", nullptr}),
        testing_support::CaseName());

class AutostartTest : public testing_support::KaleidonTest
{
};

TEST_F(AutostartTest, OnWritesTheEntryInTheConfigFolderAndOffRemovesIt)
{
    const QString file
            = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                      .filePath(QStringLiteral("autostart/io.github.kaleidon.Kaleidon.desktop"));
    EXPECT_EQ(platform::autostartFile(), file);
    EXPECT_FALSE(platform::autostartEnabled());

    ASSERT_TRUE(platform::setAutostart(true, QStringLiteral("/opt/k p/kaleidon")));
    EXPECT_TRUE(platform::autostartEnabled());
    const QString text = QString::fromUtf8(readFile(file));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/k p/kaleidon\" --user-folder\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nName[ja]=")));

    // On again replaces the entry; off twice is no error.
    ASSERT_TRUE(platform::setAutostart(true, QStringLiteral("/usr/bin/kaleidon")));
    EXPECT_TRUE(QString::fromUtf8(readFile(file))
                        .contains(QStringLiteral("\nExec=/usr/bin/kaleidon --user-folder\n")));
    ASSERT_TRUE(platform::setAutostart(false, QString()));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(platform::setAutostart(false, QString()));
}

// An entry written under the name the autostart entry had before still starts the
// program: it shows as on, and goes when the entry is written again or switched off, so
// that the program never starts twice at login.
TEST_F(AutostartTest, AnEntryOfTheOldNameCountsAndIsReplaced)
{
    const QString oldFile = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                    .filePath(QStringLiteral("autostart/kaleidon.desktop"));
    EXPECT_EQ(platform::oldAutostartFile(), oldFile);
    const QByteArray oldEntry
            = platform::autostartEntry(QStringLiteral("/usr/bin/kaleidon")).value().toUtf8();
    const auto writeOld = [&] {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(oldFile).path()));
        QFile out(oldFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(oldEntry), oldEntry.size());
    };

    ASSERT_NO_FATAL_FAILURE(writeOld());
    EXPECT_TRUE(platform::autostartEnabled());
    ASSERT_TRUE(platform::setAutostart(true, QStringLiteral("/usr/bin/kaleidon")));
    EXPECT_TRUE(QFileInfo::exists(platform::autostartFile()));
    EXPECT_FALSE(QFileInfo::exists(oldFile));

    ASSERT_NO_FATAL_FAILURE(writeOld());
    ASSERT_TRUE(platform::setAutostart(false, QString()));
    EXPECT_FALSE(QFileInfo::exists(platform::autostartFile()));
    EXPECT_FALSE(QFileInfo::exists(oldFile));
    EXPECT_FALSE(platform::autostartEnabled());
}

TEST_F(AutostartTest, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten)
{
    // A file where the autostart folder belongs.
    writeFile(QStringLiteral("config-file"), "x");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config-file"))));
    QString error;
    EXPECT_FALSE(platform::setAutostart(true, QStringLiteral("/usr/bin/kaleidon"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("autostart"))) << error.toStdString();
    EXPECT_FALSE(platform::autostartEnabled());
}

TEST_F(AutostartTest, AProgramPathNoEntryCanHoldIsRefusedAndTheOldEntryStays)
{
    ASSERT_TRUE(platform::setAutostart(true, QStringLiteral("/usr/bin/kaleidon")));
    const QByteArray before = readFile(platform::autostartFile());
    QString error;
    EXPECT_FALSE(platform::setAutostart(true, QStringLiteral("/opt/a\x1b[2Jb/kaleidon"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("制御文字"))) << error.toStdString();
    EXPECT_EQ(readFile(platform::autostartFile()), before);
}

class InstanceTopicTest : public testing_support::KaleidonTest
{
};

TEST_F(InstanceTopicTest, OneTopicPerFolderWhateverTheWayItIsNamed)
{
    ASSERT_TRUE(QDir(workDir()).mkpath(QStringLiteral("a/Files")));
    ASSERT_TRUE(QDir(workDir()).mkpath(QStringLiteral("a/files")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("a/Files")), path(QStringLiteral("link"))));
    const QString topic = platform::instanceTopic(path(QStringLiteral("a/Files")));
    EXPECT_EQ(topic.size(), 32);
    EXPECT_EQ(platform::instanceTopic(path(QStringLiteral("a/Files/"))), topic);
    EXPECT_EQ(platform::instanceTopic(path(QStringLiteral("a/./Files"))), topic);
    EXPECT_EQ(platform::instanceTopic(path(QStringLiteral("link"))), topic);
    // The DDE topic match ignores case; the digest keeps these folders apart.
    EXPECT_NE(platform::instanceTopic(path(QStringLiteral("a/files"))).toLower(), topic.toLower());
}

TEST_F(InstanceTopicTest, TheLockHasOneHolderAtATime)
{
    platform::InstanceLock first(workDir());
    platform::InstanceLock second(workDir());
    EXPECT_FALSE(platform::instanceLockHeld(workDir()));
    ASSERT_EQ(first.tryAcquire(), platform::InstanceLock::Claim::Acquired);
    EXPECT_TRUE(platform::instanceLockHeld(workDir()));
    EXPECT_EQ(second.tryAcquire(), platform::InstanceLock::Claim::HeldElsewhere);
    first.release();
    EXPECT_EQ(second.tryAcquire(), platform::InstanceLock::Claim::Acquired);
}

} // namespace
