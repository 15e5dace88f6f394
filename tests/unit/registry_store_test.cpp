#include "core/module1.h"
#include "platform/registry_store.h"
#include "support/file_permission_checks.h"
#include "support/registry_keys.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::HKEY_CURRENT_USER;
using platform::RegistryStore;

using testing_support::kColorsKeyText;
using testing_support::kDesktopKeyText;
using testing_support::kPlatformKeyText;

class RegistryStoreTest : public testing_support::KaleidonTest
{
protected:
    QString storePath() const { return path(QStringLiteral("reg/user.reg")); }
};

TEST_F(RegistryStoreTest, DefaultPathFollowsTheConfigFolder)
{
    const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                     .filePath(QStringLiteral("kaleidon/user.reg"));
    EXPECT_EQ(RegistryStore().filePath(), expected);
    ASSERT_TRUE(core::RegWriteString(HKEY_CURRENT_USER, kDesktopKeyText,
                                     QStringLiteral("Wallpaper"), QStringLiteral("/a.bmp")));
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(RegistryStore(expected).value(kDesktopKeyText, QStringLiteral("Wallpaper")),
              QStringLiteral("/a.bmp"));
}

TEST_F(RegistryStoreTest, NewStoreHoldsTheDesktopDefaults)
{
    const RegistryStore store(storePath());
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("TileWallpaper")), QStringLiteral("0"));
    EXPECT_EQ(store.value(kColorsKeyText, QStringLiteral("Background")),
              QStringLiteral("0 128 128"));
    EXPECT_FALSE(QFileInfo::exists(storePath())) << "reading does not create the store";

    RegistryStore writer(storePath());
    ASSERT_TRUE(writer.setValue(kDesktopKeyText, QStringLiteral("WallpaperOriginX"),
                                QStringLiteral("5")));
    const QByteArray expected = "REGEDIT4\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Control Panel\\desktop]\r\n"
                                "\"Wallpaper\"=\"(None)\"\r\n"
                                "\"TileWallpaper\"=\"0\"\r\n"
                                "\"WallpaperOriginX\"=\"5\"\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n"
                                "\"Background\"=\"0 128 128\"\r\n"
                                "\r\n";
    EXPECT_EQ(readFile(storePath()), expected);
}

TEST_F(RegistryStoreTest, MissingValuesAndKeysReadEmpty)
{
    const RegistryStore store(storePath());
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("NoSuchValue")), std::nullopt);
    EXPECT_EQ(store.value(QStringLiteral("No\\Such\\Key"), QStringLiteral("Wallpaper")),
              std::nullopt);
    EXPECT_FALSE(store.keyExists(QStringLiteral("No\\Such\\Key")));
    EXPECT_TRUE(store.keyExists(QStringLiteral("Control Panel")));

    EXPECT_EQ(
            core::RegReadString(HKEY_CURRENT_USER, kDesktopKeyText, QStringLiteral("NoSuchValue")),
            QString());
    EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, QStringLiteral("No\\Such"),
                                  QStringLiteral("Wallpaper")),
              QString());
}

TEST_F(RegistryStoreTest, WritingToAMissingKeyCreatesIt)
{
    RegistryStore store(storePath());
    ASSERT_TRUE(store.setValue(kPlatformKeyText, QStringLiteral("DesktopBackend"),
                               QStringLiteral("file")));
    EXPECT_TRUE(store.keyExists(kPlatformKeyText));
    EXPECT_TRUE(store.keyExists(QStringLiteral("Software\\Kaleidon")));
    EXPECT_EQ(RegistryStore(storePath()).value(kPlatformKeyText, QStringLiteral("DesktopBackend")),
              QStringLiteral("file"));
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
}

TEST_F(RegistryStoreTest, EmptyTextKeepsTheValuePresent)
{
    ASSERT_TRUE(core::RegWriteString(HKEY_CURRENT_USER, kDesktopKeyText,
                                     QStringLiteral("WallpaperOriginX"), QStringLiteral("12")));
    ASSERT_TRUE(core::RegWriteString(HKEY_CURRENT_USER, kDesktopKeyText,
                                     QStringLiteral("WallpaperOriginX"), QString()));
    EXPECT_EQ(RegistryStore().value(kDesktopKeyText, QStringLiteral("WallpaperOriginX")),
              QString(""));
    EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, kDesktopKeyText,
                                  QStringLiteral("WallpaperOriginX")),
              QString());
}

TEST_F(RegistryStoreTest, EveryStringRoundTrips)
{
    const QString texts[] = {
            QString(),
            QStringLiteral("/home/ユーザー/壁紙 ～－.bmp"),
            QStringLiteral("say \"hi\""),
            QStringLiteral("C:\\WINDOWS\\\\share\\"),
            QStringLiteral("\\\"=\"["),
            QStringLiteral("two\nlines\r\nand \\n literal"),
            QStringLiteral("  blanks\tand tabs  "),
            QStringLiteral("ends in backslash \\"),
            QString(QStringLiteral("nul") + QChar(0) + QStringLiteral("inside")),
    };
    RegistryStore store(storePath());
    int n = 0;
    for (const QString &text : texts)
        ASSERT_TRUE(store.setValue(QStringLiteral("Test\\鍵"), QString::number(n++), text));
    // Names are escaped the same way.
    const QString oddName = QStringLiteral("名前 \"with\" \\ and = [x]");
    ASSERT_TRUE(store.setValue(QStringLiteral("Test\\鍵"), oddName, QStringLiteral("v")));

    const RegistryStore reader(storePath());
    n = 0;
    for (const QString &text : texts)
        EXPECT_EQ(reader.value(QStringLiteral("Test\\鍵"), QString::number(n++)), text) << n;
    EXPECT_EQ(reader.value(QStringLiteral("Test\\鍵"), oddName), QStringLiteral("v"));
}

TEST_F(RegistryStoreTest, NamesCompareWithoutCase)
{
    RegistryStore store(storePath());
    ASSERT_TRUE(store.setValue(QStringLiteral("control panel\\DESKTOP"),
                               QStringLiteral("WALLPAPER"), QStringLiteral("/b.bmp")));
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")), QStringLiteral("/b.bmp"));
    EXPECT_EQ(
            store.value(QStringLiteral("\\Control Panel\\Desktop\\"), QStringLiteral("wallpaper")),
            QStringLiteral("/b.bmp"));
    const QByteArray file = readFile(storePath());
    EXPECT_EQ(file.count("Control Panel\\desktop]"), 1);
    EXPECT_EQ(file.count("\"Wallpaper\"="), 1) << "the stored spelling stays";
}

TEST_F(RegistryStoreTest, ReadsAFileAsTheRegistryEditorWritesIt)
{
    QDir().mkpath(QFileInfo(storePath()).path());
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("REGEDIT4\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\Control Panel\\desktop]\r\n"
               "\"Wallpaper\"=\"other root\"\r\n\r\n"
               "[hkey_current_user\\Control Panel\\desktop]\r\n"
               "\"Wallpaper\"=\"C:\\\\WINDOWS\\\\Qp_saved.bmp\"\r\n"
               "\"TileWallpaper\" = \"1\"\r\n"
               "\"Dword\"=dword:00000001\r\n"
               "@=\"default value\"\r\n");
    file.close();
    const RegistryStore store(storePath());
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")),
              QStringLiteral("C:\\WINDOWS\\Qp_saved.bmp"));
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("TileWallpaper")), QStringLiteral("1"));
    EXPECT_EQ(store.value(kDesktopKeyText, QString()), QStringLiteral("default value"));
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Dword")), std::nullopt);
    EXPECT_EQ(store.value(kColorsKeyText, QStringLiteral("Background")), std::nullopt)
            << "an existing store is taken as it is";
}

TEST_F(RegistryStoreTest, CorruptFileIsReadForWhatItHolds)
{
    QDir().mkpath(QFileInfo(storePath()).path());
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\xFF\xFE garbage\n", 12));
    file.write("\"before any section\"=\"x\"\n"
               "[\n]\n[HKEY_CURRENT_USER\\Broken\n"
               "[HKEY_CURRENT_USER\\Control Panel\\desktop]\n"
               "\"Wallpaper\"=\"/good.bmp\"\n"
               "\"unterminated=\"x\n"
               "\"Tile\"=\"1\" trailing\n"
               "\"\\\n"
               "=\n\"\"\"\"\n\\\\\\\n");
    file.write(QByteArray(5000, '\x81'));
    file.write("\n\"Last\"=\"ok\"");
    file.close();

    RegistryStore store(storePath());
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")),
              QStringLiteral("/good.bmp"));
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Tile")), std::nullopt);
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Last")), QStringLiteral("ok"));
    ASSERT_TRUE(
            store.setValue(kDesktopKeyText, QStringLiteral("TileWallpaper"), QStringLiteral("1")));
    const RegistryStore reader(storePath());
    EXPECT_EQ(reader.value(kDesktopKeyText, QStringLiteral("Wallpaper")),
              QStringLiteral("/good.bmp"));
    EXPECT_EQ(reader.value(kDesktopKeyText, QStringLiteral("TileWallpaper")), QStringLiteral("1"));
    EXPECT_TRUE(readFile(storePath()).startsWith("REGEDIT4\r\n"));
}

TEST_F(RegistryStoreTest, StoreThatCannotBeWrittenKeepsTheOldFile)
{
    RegistryStore store(storePath());
    ASSERT_TRUE(store.setValue(kDesktopKeyText, QStringLiteral("Wallpaper"),
                               QStringLiteral("/old.bmp")));
    const QByteArray before = readFile(storePath());
    const QString folder = QFileInfo(storePath()).path();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    bool written = false;
    {
        const testing_support::ScopedFilePermissionChecks asOrdinaryUser;
        written = store.setValue(kDesktopKeyText, QStringLiteral("Wallpaper"),
                                 QStringLiteral("/new.bmp"));
    }
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(storePath()), before);
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")),
              QStringLiteral("/old.bmp"));

    EXPECT_FALSE(
            RegistryStore(QString()).setValue(kDesktopKeyText, QStringLiteral("a"), QString()));
    EXPECT_FALSE(store.setValue(QStringLiteral("bad\nkey"), QStringLiteral("a"), QString()));
}

TEST_F(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kPerProcess = 100;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[2] = {-1, -1};
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] < 0)
            break;
        if (children[c] == 0) {
            close(gate[1]);
            char byte = 0;
            const ssize_t started = read(gate[0], &byte, 1); // waits until both exist
            Q_UNUSED(started);
            RegistryStore store(storePath());
            bool ok = true;
            for (int i = 0; i < kPerProcess; ++i) {
                const QString name = QStringLiteral("p%1-%2").arg(c).arg(i);
                ok = store.setValue(QStringLiteral("Shared"), name, name) && ok;
                ok = store.setValue(QStringLiteral("Own\\%1").arg(c), name, QStringLiteral("値"))
                        && ok;
            }
            _exit(ok ? 0 : 1);
        }
    }
    close(gate[0]);
    close(gate[1]); // starts both writers
    for (const pid_t child : children) {
        ASSERT_GT(child, 0) << "fork failed";
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const RegistryStore store(storePath());
    int missing = 0;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < kPerProcess; ++i) {
            const QString name = QStringLiteral("p%1-%2").arg(c).arg(i);
            missing += store.value(QStringLiteral("Shared"), name) != name;
            missing += store.value(QStringLiteral("Own\\%1").arg(c), name) != QStringLiteral("値");
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(store.value(kDesktopKeyText, QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
}

TEST_F(RegistryStoreTest, ReadBufferHoldsAtMost1023Bytes)
{
    const QString name = QStringLiteral("Long");
    struct Case
    {
        QString text;
        bool fits;
    };
    const Case cases[] = {
            {QString(1023, u'a'), true},
            {QString(1024, u'a'), false},
            {QString(341, u'壁'), true}, // 1023 bytes of UTF-8
            {QString(342, u'壁'), false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(core::RegWriteString(HKEY_CURRENT_USER, kDesktopKeyText, name, c.text));
        EXPECT_EQ(RegistryStore().value(kDesktopKeyText, name), c.text)
                << "the store keeps it whole";
        EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, kDesktopKeyText, name),
                  c.fits ? c.text : QString())
                << c.text.size();
    }
}

TEST_F(RegistryStoreTest, RegistryRoutinesSpeakOnlyToTheCurrentUser)
{
    constexpr uint32_t HKEY_LOCAL_MACHINE = 0x80000002;
    EXPECT_EQ(core::RegReadString(HKEY_LOCAL_MACHINE, kDesktopKeyText, QStringLiteral("Wallpaper")),
              QString());
    EXPECT_FALSE(core::RegWriteString(HKEY_LOCAL_MACHINE, kDesktopKeyText,
                                      QStringLiteral("Wallpaper"), QStringLiteral("x")));
    EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, kDesktopKeyText, QStringLiteral("Wallpaper")),
              QStringLiteral("(None)"));
    const QString japanese = QStringLiteral("/home/ゆうこ/壁紙リスト/海.jpg");
    ASSERT_TRUE(core::RegWriteString(HKEY_CURRENT_USER, kDesktopKeyText,
                                     QStringLiteral("Wallpaper"), japanese));
    EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, kDesktopKeyText, QStringLiteral("Wallpaper")),
              japanese);
}

} // namespace
