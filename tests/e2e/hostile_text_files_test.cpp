// The real program started where its list file (LISTFILE) or Kaleidon.ini is no text file:
// a named pipe, /dev/zero, a link to it, a 1 GiB file, a folder. It must come up with its
// message on the screen, stay small, end on SIGTERM, and leave the list as it was.
#include "platform/text_file.h"
#include "support/hostile_files.h"
#include "support/wait_for.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <vector>

// Xlib last (through the fixtures): its macros break the headers of Qt.
#include "support/root_wallpaper_test.h"
#include "support/x11_windows.h"

namespace {

using namespace testing_support;

// The bounds the program must keep, used only as generous limits of the waits.
constexpr int kUpWithin = 5000;
constexpr int kEndsWithin = 5000;
constexpr qint64 kMemoryBound = qint64{500} * 1024 * 1024;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

enum class Role { ListFile, SettingsFile };

struct Case
{
    HostileFile kind;
    Role role;
};

std::string caseName(const Case &c)
{
    return std::string(hostileName(c.kind))
            + (c.role == Role::ListFile ? "AsListFile" : "AsSettingsFile");
}

void PrintTo(const Case &c, std::ostream *out)
{
    *out << caseName(c);
}

class HostileTextFilesTest : public RootWallpaperTest, public ::testing::WithParamInterface<Case>
{
protected:
    bool boxShown(const QString &title)
    {
        const QStringList names = viewableWindowNames(display.get());
        return std::any_of(names.cbegin(), names.cend(),
                           [&title](const QString &name) { return name.startsWith(title); });
    }
};

TEST_P(HostileTextFilesTest, TheProgramComesUpSmallAndEndsOnSigterm)
{
    const Case c = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeFolder(workDir(), {0xffc01010, 0xff1010c0}));
    const QString list = path(kListName);
    QString title;
    const QString file
            = makeHostileFile(c.kind,
                              path(c.role == Role::ListFile ? QStringLiteral("chosen.txt")
                                                            : QStringLiteral("Kaleidon.ini")));
    ASSERT_FALSE(file.isEmpty());
    if (c.role == Role::ListFile) {
        ASSERT_TRUE(platform::writeTextFile(
                path(QStringLiteral("Kaleidon.ini")),
                {QStringLiteral("Kaleidon"), QStringLiteral("LISTFILE=") + file}));
        title = QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー");
    } else {
        title = QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ読み込みエラー");
    }
    const QByteArray listBefore = readFile(list);

    startProgram(workDir());
    // Its message on the screen is the program up, told what it refused.
    EXPECT_TRUE(waitFor([&] { return boxShown(title) || kaleidon_.state() != QProcess::Running; },
                        kUpWithin)
                && boxShown(title))
            << "no message box \"" << title.toStdString() << "\"";
    const qint64 peak = peakResidentBytes(kaleidon_.processId());
    ASSERT_GT(peak, 0) << "the program is not running";
    EXPECT_LT(peak, kMemoryBound) << "peak " << peak / (1024 * 1024) << " MiB";

    ::kill(static_cast<pid_t>(kaleidon_.processId()), SIGTERM);
    ASSERT_TRUE(kaleidon_.waitForFinished(kEndsWithin)) << "still running after SIGTERM";
    EXPECT_EQ(kaleidon_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kaleidon_.exitCode(), 0);
    EXPECT_EQ(readFile(list), listBefore);
    // The quit saved its settings, yet nothing that was no file became one.
    EXPECT_TRUE(zeroDeviceIntact());
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(S_ISREG(st.st_mode), c.kind == HostileFile::SparseGiB);
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const HostileFile kind : kHostileFiles) {
        all.push_back({kind, Role::ListFile});
        // /dev/zero itself cannot stand as Kaleidon.ini; a link to it can.
        if (kind != HostileFile::DevZero)
            all.push_back({kind, Role::SettingsFile});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileTextFilesTest, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
