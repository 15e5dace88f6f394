// What is no text file named where the real window reads one: a named pipe, /dev/zero, a
// link to it, a 1 GiB file, a folder, opened with "他のﾘｽﾄを読み込む" (All Files), from a
// recent-list entry, named by LISTFILE at start-up, or standing as Kaleidon.ini. Each is
// refused at once with a message naming it, the memory stays small, and the list is
// left as it was.
#include "core/main_state.h"
#include "list/list_files.h"
#include "list/wallpaper_list_model.h"
#include "support/hostile_files.h"
#include "support/list_files_fixture.h"

#include <QAction>
#include <QCheckBox>

namespace {

using namespace testing_support;

// Far above what the window needs, far below what reading any of these whole would take.
constexpr qint64 kMemoryBound = qint64{500} * 1024 * 1024;

const QString kListReadError = QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー");
const QString kSettingsReadError = QStringLiteral("Kaleidon - 設定ﾌｧｲﾙ読み込みエラー");

class TextFileKindsTest : public ListFilesFixture, public ::testing::WithParamInterface<HostileFile>
{
protected:
    // The kind, made at name in the work folder.
    QString hostile(const QString &name)
    {
        const QString file = makeHostileFile(GetParam(), path(name));
        EXPECT_FALSE(file.isEmpty()) << hostileName(GetParam());
        return file;
    }

    // The one box shown since the last look: its title, the file named, the reason.
    void expectRefusal(const QString &title, const QString &file, qsizetype box)
    {
        ASSERT_EQ(dialogs().shown().size(), box + 1);
        const platform::Dialogs::Box &shown = dialogs().shown()[box];
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
        EXPECT_EQ(shown.title, title);
        EXPECT_TRUE(shown.text.contains(file)) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(hostileReason(GetParam()))) << shown.text.toStdString();
    }

    void expectSmall()
    {
        const qint64 peak = peakResidentBytes();
        ASSERT_GT(peak, 0);
        EXPECT_LT(peak, kMemoryBound) << "peak " << peak / (1024 * 1024) << " MiB";
    }
};

TEST_P(TextFileKindsTest, OpeningItAsAnotherListKeepsTheList)
{
    startWithList();
    const QString file = hostile(QStringLiteral("other.txt"));
    dialogs().setNextFileName(file);
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().mnuLoadSettingOtherFile->trigger();
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_TRUE(dialogs().fileRequests()[0].filter.contains(QStringLiteral("All Files (*)")));
    expectRefusal(kListReadError, file, 0);

    // A recent-list entry that names it now.
    QAction *slot = controls().ListFileArray[0];
    slot->setText(file);
    slot->setVisible(true);
    dialogs().setNextAnswer(QMessageBox::Ok);
    slot->trigger();
    expectRefusal(kListReadError, file, 1);

    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"a", "b", "c"}));
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    EXPECT_FALSE(state().ListChanged);
    EXPECT_FALSE(state().Busy);
    expectSmall();
}

TEST_P(TextFileKindsTest, NamedByTheSettingsAtStartUpItIsForgotten)
{
    const QString file = hostile(QStringLiteral("video.txt"));
    writeSettings({QStringLiteral("LISTFILE=") + file});
    startKaleidon(false);
    dialogs().setNextAnswer(QMessageBox::Ok);
    form().Form_Load();
    expectRefusal(kListReadError, file, 0);
    EXPECT_EQ(controls().listModel->rowCount(), 0);
    // No save can write over it.
    EXPECT_EQ(state().ListFilePath, QString());
    EXPECT_FALSE(state().Busy);
    expectSmall();
}

// /dev/zero itself cannot stand as Kaleidon.ini; a link to it can.
class SettingsFileKindsTest : public TextFileKindsTest
{
};

TEST_P(SettingsFileKindsTest, AsTheSettingsFileTheProgramStartsWithItsList)
{
    writeListFile(defaultListName(), fakeListLines({"a", "b"}));
    const QString file = hostile(QStringLiteral("Kaleidon.ini"));
    startKaleidon(false);
    dialogs().setNextAnswer(QMessageBox::Ok);
    form().Form_Load();
    expectRefusal(kSettingsReadError, file, 0);
    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"a", "b"}));
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    expectSmall();
}

const auto kTestName = [](const auto &info) {
    return std::string(hostileName(info.param));
};

INSTANTIATE_TEST_SUITE_P(Kinds, TextFileKindsTest, ::testing::ValuesIn(kHostileFiles), kTestName);
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileKindsTest,
                         ::testing::Values(HostileFile::NamedPipe, HostileFile::LinkToDevice,
                                           HostileFile::SparseGiB, HostileFile::Folder),
                         kTestName);

} // namespace
