/*
 * Tests the desktop output path. splitCommandWords breaks a configured command line into argument
 * words using shell-like quoting but no expansion. The "command" backend runs those words on the
 * composed desktop picture, and writeDesktopPicture must leave an existing picture untouched when
 * a write fails.
 */
#include "platform/desktop/output.h"
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <optional>

namespace {

using testing_support::kPlatformKey;

class DesktopOutputTest : public testing_support::KaleidonTest
{
};

TEST_F(DesktopOutputTest, SplitsCommandWordsLikeAShell)
{
    struct Case
    {
        QString line;
        std::optional<QStringList> words;
    };
    const Case cases[] = {
            {"feh --bg-fill %1", QStringList{"feh", "--bg-fill", "%1"}},
            {"  a\t b  ", QStringList{"a", "b"}},
            {"'two words' \"and more\"", QStringList{"two words", "and more"}},
            {"a'b c'd", QStringList{"ab cd"}},
            {"'' \"\"", QStringList{"", ""}},
            {R"("say \"hi\" \\ \$HOME \n")", QStringList{R"(say "hi" \ $HOME \n)"}},
            {R"('no \escape here')", QStringList{R"(no \escape here)"}},
            {R"(one\ word \'x)", QStringList{"one word", "'x"}},
            {"$HOME; rm -rf / | cat", QStringList{"$HOME;", "rm", "-rf", "/", "|", "cat"}},
            {"", QStringList{}},
            {"'unclosed", std::nullopt},
            {"\"unclosed", std::nullopt},
            {"trailing\\", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(platform::splitCommandWords(c.line), c.words);
    }
}

TEST_F(DesktopOutputTest, CommandBackendRunsTheCommandOnThePicture)
{
    platform::RegistryStore store;
    ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopBackend"),
                               QStringLiteral("command")));
    const QString bmp = writeColourPicture(QStringLiteral("pic.bmp"), 16, 16, QColor(200, 10, 10));
    QDir().mkpath(path(QStringLiteral("out dir")));

    // The path with a blank stays one argument; nothing goes through a shell.
    ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopCommand"),
                               QStringLiteral("cp %1 'out dir/copy.png'")));
    // %1 stands for the composed desktop picture, not the BMP passed in, so the copy must equal
    // desktopPicturePath's file.
    EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, bmp, 0));
    const QString shown = platform::desktopPicturePath();
    ASSERT_TRUE(QFile::exists(shown));
    EXPECT_EQ(readFile(path(QStringLiteral("out dir/copy.png"))), readFile(shown));

    // A non-zero exit, a program that cannot start, a line that does not split, and an empty
    // command each make the call fail.
    const QString failing[] = {
            QStringLiteral("false"),
            QStringLiteral("no-such-program-anywhere %1"),
            QStringLiteral("cp %1 'unclosed"),
            QString(),
    };
    for (const QString &command : failing) {
        SCOPED_TRACE(command.toStdString());
        ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopCommand"), command));
        EXPECT_FALSE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, bmp, 0));
    }
    ASSERT_TRUE(store.setValue(kPlatformKey, QStringLiteral("DesktopCommand"),
                               QStringLiteral("sh -c 'touch marker' ; touch marker2")));
    EXPECT_TRUE(platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, bmp, 0));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("marker"))));
    // "sh -c 'touch marker'" ran with the extra words as its own arguments; ";" made no
    // second command.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("marker2"))));
}

TEST_F(DesktopOutputTest, FailedWriteKeepsTheOldPicture)
{
    QImage first(4, 4, QImage::Format_RGB32);
    first.fill(Qt::blue);
    const QString file = path(QStringLiteral("desktop.png"));
    ASSERT_TRUE(platform::writeDesktopPicture(first, file));
    const QByteArray before = readFile(file);
    // A null image is refused, and the earlier file keeps its exact bytes.
    EXPECT_FALSE(platform::writeDesktopPicture(QImage(), file));
    EXPECT_EQ(readFile(file), before);
    // A target in a missing directory also fails.
    EXPECT_FALSE(platform::writeDesktopPicture(first, path(QStringLiteral("no/such/dir.png"))));
}

} // namespace
