// Quitting with unsaved list changes loses nothing the user did not give up: the menu's
// and the tray's quit open the window and ask while the tray icon is still there; a
// termination signal, with nobody to ask, keeps the changes in a copy of their own
// beside the list file and leaves the list file as it was.
#include "list/list_editing.h"
#include "list/list_entry.h"
#include "list/save_prompt.h"
#include "list/wallpaper_list_model.h"
#include "platform/tray_icon.h"
#include "support/file_permission_checks.h"
#include "support/list_files_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <sys/stat.h>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;
using list::SaveAnswer;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
const QString kCopyName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ_未保存の変更.txt");

class QuitWithChangesTest : public ListFilesFixture
{
protected:
    // The default list a, b, c at `folder` (the work folder when empty), then b deleted.
    void startAndChange(const QString &folder = {})
    {
        const QStringList lines = {QStringLiteral("TN /p/a.jpg"), QStringLiteral("TN /p/b.jpg"),
                                   QStringLiteral("TN /p/c.jpg")};
        listFile_ = writeListFile(kListName, lines);
        if (!folder.isEmpty()) {
            QDir().mkpath(path(folder));
            const QString moved = path(folder + QStringLiteral("/") + kListName);
            ASSERT_TRUE(QFile::rename(listFile_, moved));
            listFile_ = moved;
            writeSettings({QStringLiteral("LISTFILE=") + listFile_});
        }
        startKaleidon();
        ASSERT_EQ(state().ListFilePath, listFile_);
        ASSERT_EQ(controls().listModel->rowCount(), 3);
        original_ = readFile(listFile_);
        selectListRows({1});
        form().listEditing().Command2_Click();
        ASSERT_TRUE(state().ListChanged);
        ASSERT_FALSE(form().isVisible());
    }

    static QStringList changed()
    {
        return {QStringLiteral("　 全体 このまま  /p/a.jpg"),
                QStringLiteral("　 全体 このまま  /p/c.jpg")};
    }

    // The prompt's answer, checking what the user sees at that moment.
    void answerSeeingTheWindow(SaveAnswer answer)
    {
        dialogs().setNextDialogAction([this, answer](QDialog &d) {
            EXPECT_TRUE(form().isVisible()) << "the window opens for the question";
            EXPECT_TRUE(form().trayIcon().isShown());
            dynamic_cast<list::Form4 &>(d).button(answer)->click();
        });
    }

    bool quitDone() { return !form().trayIcon().isShown(); }

    QString listFile_;
    QByteArray original_;
};

struct QuitCase
{
    const char *name;
    const char *entry; // the quit command
    SaveAnswer answer;
};

void PrintTo(const QuitCase &c, std::ostream *out)
{
    *out << c.name;
}

class QuitCommandTest : public QuitWithChangesTest, public ::testing::WithParamInterface<QuitCase>
{
};

TEST_P(QuitCommandTest, AsksAndDoesWhatTheUserChose)
{
    const QuitCase &c = GetParam();
    startAndChange();
    const QString savedAs = path(QStringLiteral("saved.txt"));
    answerSeeingTheWindow(c.answer);
    if (c.answer == SaveAnswer::SaveAs)
        dialogs().setNextFileName(savedAs);
    form().findChild<QAction *>(QString::fromLatin1(c.entry))->trigger();
    EXPECT_TRUE(quitDone());
    if (c.answer == SaveAnswer::Save) {
        EXPECT_EQ(fileEntries(listFile_), changed());
    } else {
        EXPECT_EQ(readFile(listFile_), original_);
    }
    if (c.answer == SaveAnswer::SaveAs) {
        EXPECT_EQ(fileEntries(savedAs), changed());
    }
    EXPECT_FALSE(QFile::exists(path(kCopyName)));
    // The settings were written before the question.
    EXPECT_TRUE(QFile::exists(state().IniPath));
}

INSTANTIATE_TEST_SUITE_P(Commands, QuitCommandTest,
                         ::testing::Values(QuitCase{"MenuYes", "mnuQuit", SaveAnswer::Save},
                                           QuitCase{"MenuNo", "mnuQuit", SaveAnswer::DontSave},
                                           QuitCase{"TrayYes", "mnuEnd", SaveAnswer::Save},
                                           QuitCase{"TraySaveAs", "mnuEnd", SaveAnswer::SaveAs}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QuitWithChangesTest, CloseBoxAsksToo)
{
    startAndChange();
    dialogs().setNextDialogAction([](QDialog &d) { d.close(); });
    answerSeeingTheWindow(SaveAnswer::Save);
    EXPECT_TRUE(form().close());
    EXPECT_EQ(fileEntries(listFile_), changed());
}

TEST_F(QuitWithChangesTest, QuitWithoutSavingAsksNothing)
{
    startAndChange();
    controls().mnuExit->trigger();
    EXPECT_TRUE(quitDone());
    EXPECT_EQ(readFile(listFile_), original_);
    EXPECT_FALSE(QFile::exists(path(kCopyName)));
}

// Nobody may be there to answer: the changes go to a copy named so, and the list file
// the user did not agree to overwrite stays as it was.
TEST_F(QuitWithChangesTest, TerminationSignalKeepsTheChangesInACopy)
{
    startAndChange(QStringLiteral("lists"));
    const QString copy = path(QStringLiteral("lists/") + kCopyName);
    // An earlier copy is not replaced either.
    writeFile(QStringLiteral("lists/") + kCopyName, "earlier");
    std::raise(SIGTERM);
    ASSERT_TRUE(waitFor([this] { return quitDone(); }));
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(readFile(listFile_), original_);
    EXPECT_EQ(readFile(copy), QByteArray("earlier"));
    const QString second = path(QStringLiteral("lists/Kaleidon壁紙ﾘｽﾄ_未保存の変更(2).txt"));
    EXPECT_EQ(fileEntries(second), changed());
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].icon, QMessageBox::Information);
    EXPECT_TRUE(dialogs().shown()[0].text.contains(second));
    EXPECT_TRUE(controls().Label2->text().contains(second));
}

TEST_F(QuitWithChangesTest, CopyGoesToTheProgramsFolderWhenTheListsFolderIsReadOnly)
{
    startAndChange(QStringLiteral("lists"));
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("lists")));
    ASSERT_EQ(chmod(folder.constData(), 0555), 0);
    {
        ScopedFilePermissionChecks checks;
        std::raise(SIGTERM);
        EXPECT_TRUE(waitFor([this] { return quitDone(); }));
    }
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    EXPECT_EQ(readFile(listFile_), original_);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("lists/") + kCopyName)));
    EXPECT_EQ(fileEntries(path(kCopyName)), changed());
}

TEST_F(QuitWithChangesTest, NowhereToWriteIsReportedAndTheQuitGoesOn)
{
    startAndChange();
    const QByteArray folder = QFile::encodeName(workDir());
    ASSERT_EQ(chmod(folder.constData(), 0555), 0);
    {
        ScopedFilePermissionChecks checks;
        std::raise(SIGTERM);
        EXPECT_TRUE(waitFor([this] { return quitDone(); }));
    }
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    EXPECT_EQ(readFile(listFile_), original_);
    ASSERT_FALSE(dialogs().shown().isEmpty());
    EXPECT_EQ(dialogs().shown().last().icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs().shown().last().title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
}

// The question is on the screen, really shown and waiting, when the signal comes: it
// ends unanswered, the changes go to the copy and the quit completes.
TEST_F(QuitWithChangesTest, SignalWhileThePromptWaits)
{
    startAndChange();
    dialogs().setScripted(false);
    int prompts = 0;
    QTimer signaller;
    signaller.setInterval(20);
    QObject::connect(&signaller, &QTimer::timeout, [&] {
        auto *prompt = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!prompt || prompt->objectName() != QStringLiteral("Form4"))
            return;
        ++prompts;
        signaller.stop();
        std::raise(SIGTERM);
    });
    signaller.start();
    controls().mnuQuit->trigger();
    EXPECT_EQ(prompts, 1);
    ASSERT_TRUE(waitFor([this] { return quitDone(); }));
    EXPECT_EQ(readFile(listFile_), original_);
    EXPECT_EQ(fileEntries(path(kCopyName)), changed());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
