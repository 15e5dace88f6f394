// The save prompt Form4 and its answers, opening another list and save-as through the
// main window. A list that cannot be read or written, or a dialog cancelled, leaves the
// list and the files as they were.
#include "list/list_files.h"
#include "list/save_prompt.h"
#include "list/wallpaper_list_model.h"
#include "support/file_permission_checks.h"
#include "support/list_files_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <sys/stat.h>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;
using list::SaveAnswer;

TEST_F(ListFilesFixture, SavePromptLooksAsDesignedAndOpensTheWindow)
{
    startWithList();
    changeList();
    const QString other = writeListFile(QStringLiteral("other.txt"), fakeListLines({"x"}));
    dialogs().setNextDialogAction([this](QDialog &d) {
        EXPECT_TRUE(form().isVisible());
        EXPECT_EQ(d.objectName(), QStringLiteral("Form4"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kaleidon - ﾘｽﾄに変更がありました"));
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(d.isModal() || d.testAttribute(Qt::WA_ShowModal));
        auto *label = d.findChild<QLabel *>(QStringLiteral("Label1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(),
                  QStringLiteral("ﾘｽﾄの変更を ") + path(defaultListName())
                          + QStringLiteral(" に保存しますか？"));
        // A screen reader hears the question, not only the label's name.
        EXPECT_EQ(label->accessibleDescription(), label->text());
        const char *captions[3] = {"はい(&Y)", "名前を付けて保存(&A)", "いいえ(&N)"};
        for (int i = 0; i < 3; ++i) {
            auto *b = d.findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(i));
            ASSERT_NE(b, nullptr) << i;
            EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
            EXPECT_FALSE(b->accessibleName().isEmpty());
            EXPECT_GE(b->geometry().bottom(), label->geometry().bottom());
        }
        d.findChild<QPushButton *>(QStringLiteral("Command1(2)"))->click();
    });
    EXPECT_EQ(files().OpenOtherList(other), other);
}

// Each answer, and the close box first (the prompt comes back until a button answers).
struct AnswerCase
{
    const char *name;
    bool closedFirst;
    SaveAnswer answer;
};

void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

class SavePromptAnswerTest : public ListFilesFixture,
                             public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SavePromptAnswerTest, OpeningAnotherListAsksFirst)
{
    const AnswerCase &c = GetParam();
    startWithList();
    changeList();
    const QString original = path(defaultListName());
    const QString other = writeListFile(QStringLiteral("other.txt"), fakeListLines({"x", "y"}));
    const QString savedAs = path(QStringLiteral("saved as.txt"));
    if (c.closedFirst)
        dialogs().setNextDialogAction([](QDialog &d) { d.close(); });
    answerPrompt(c.answer);
    if (c.answer == SaveAnswer::SaveAs)
        dialogs().setNextFileName(savedAs);

    EXPECT_EQ(files().OpenOtherList(other), other);

    EXPECT_EQ(fileEntries(original),
              c.answer == SaveAnswer::Save ? fakeEntries({"b", "c"})
                                           : fakeEntries({"a", "b", "c"}));
    EXPECT_EQ(QFile::exists(savedAs), c.answer == SaveAnswer::SaveAs);
    if (c.answer == SaveAnswer::SaveAs) {
        EXPECT_EQ(fileEntries(savedAs), fakeEntries({"b", "c"}));
        ASSERT_EQ(dialogs().fileRequests().size(), 1);
        EXPECT_EQ(dialogs().fileRequests()[0].caption,
                  QStringLiteral("Kaleidon - 名前を付けてﾘｽﾄを保存"));
        EXPECT_EQ(dialogs().fileRequests()[0].folder, original);
        EXPECT_EQ(dialogs().fileRequests()[0].defaultSuffix, QStringLiteral("txt"));
    }
    // Whatever the answer, the other list replaces this one.
    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"x", "y"}));
    EXPECT_EQ(state().ListFilePath, other);
    EXPECT_FALSE(state().ListChanged);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon other.txt"));
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePromptAnswerTest,
                         ::testing::Values(AnswerCase{"Yes", false, SaveAnswer::Save},
                                           AnswerCase{"SaveAs", false, SaveAnswer::SaveAs},
                                           AnswerCase{"No", false, SaveAnswer::DontSave},
                                           AnswerCase{"ClosedThenYes", true, SaveAnswer::Save},
                                           AnswerCase{"ClosedThenNo", true, SaveAnswer::DontSave}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListFilesFixture, WithoutChangesNothingIsAsked)
{
    startWithList();
    const QString other = writeListFile(QStringLiteral("other.txt"), fakeListLines({"x"}));
    EXPECT_EQ(files().OpenOtherList(other), other);
    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"x"}));
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

// "はい(&Y)" that cannot write the file says so and asks again: the changes stay.
TEST_F(ListFilesFixture, FailedSaveAtThePromptAsksAgain)
{
    startWithList();
    changeList();
    state().ListFilePath = path(QStringLiteral("gone/list.txt"));
    const QString other = writeListFile(QStringLiteral("other.txt"), fakeListLines({"x"}));
    answerPrompt(SaveAnswer::Save);
    dialogs().setNextAnswer(QMessageBox::Ok);
    answerPrompt(SaveAnswer::SaveAs);
    dialogs().setNextFileName(path(QStringLiteral("kept.txt")));
    EXPECT_EQ(files().OpenOtherList(other), other);
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    EXPECT_EQ(fileEntries(path(QStringLiteral("kept.txt"))), fakeEntries({"b", "c"}));
}

TEST_F(ListFilesFixture, CancelledOpenDialogLoadsNothing)
{
    startWithList();
    changeList();
    form().setWindowTitle(QStringLiteral("b.jpg - Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    answerPrompt(SaveAnswer::DontSave);
    dialogs().setNextFileName(QString());
    controls().mnuLoadSettingOtherFile->trigger();
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_EQ(dialogs().fileRequests()[0].caption, QStringLiteral("Kaleidon - 他のﾘｽﾄを読み込む"));
    EXPECT_EQ(dialogs().fileRequests()[0].filter, QStringLiteral("壁紙ﾘｽﾄ (*.txt);;All Files (*)"));
    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"b", "c"}));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
}

// A list that is gone, cannot be read, or is declined for its first line: the list in
// memory, its file and its changes stay; the user is told or was asked.
struct UnloadableCase
{
    const char *name;
    const char *problem;
};

void PrintTo(const UnloadableCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnloadableListTest : public ListFilesFixture,
                           public ::testing::WithParamInterface<UnloadableCase>
{
};

TEST_P(UnloadableListTest, KeepsTheListAsItWas)
{
    const QString problem = QString::fromLatin1(GetParam().problem);
    startWithList();
    const QString other = writeListFile(QStringLiteral("other.txt"), fakeListLines({"x"}));
    // Listed in the slots, as after an earlier use; the list opened again from its slot
    // carries the mark.
    ASSERT_EQ(files().OpenOtherList(other), other);
    ASSERT_EQ(files().OpenOtherList(path(defaultListName())), path(defaultListName()));
    controls().ListFileArray[1]->trigger();
    changeList();
    ASSERT_EQ(slotCaptions(), QStringList({other, path(defaultListName())}));
    ASSERT_EQ(tickedSlot(), 1);

    std::optional<ScopedFilePermissionChecks> checks;
    if (problem == "missing") {
        QFile::remove(other);
        dialogs().setNextAnswer(QMessageBox::Ok);
    } else if (problem == "unreadable") {
        ASSERT_EQ(chmod(QFile::encodeName(other).constData(), 0), 0);
        checks.emplace();
        dialogs().setNextAnswer(QMessageBox::Ok);
    } else {
        writeFile(QStringLiteral("other.txt"), "not a list\r\nTN /p/x.jpg\r\n");
        dialogs().setNextAnswer(QMessageBox::No);
    }
    answerPrompt(SaveAnswer::DontSave);
    controls().ListFileArray[0]->trigger();
    checks.reset();

    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"b", "c"}));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    EXPECT_EQ(slotCaptions(), QStringList({other, path(defaultListName())}));
    EXPECT_EQ(tickedSlot(), 1);
    EXPECT_EQ(fileEntries(path(defaultListName())), fakeEntries({"a", "b", "c"}));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー"));
    EXPECT_TRUE(dialogs().shown()[0].text.contains(other));
}

INSTANTIATE_TEST_SUITE_P(Problems, UnloadableListTest,
                         ::testing::Values(UnloadableCase{"Missing", "missing"},
                                           UnloadableCase{"Unreadable", "unreadable"},
                                           UnloadableCase{"Declined", "declined"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The slots after lists are opened one after another: first use fills them from the
// top, a listed file keeps its place, the tenth is replaced when all are taken, and a
// bare name from the settings is the same list as its file in the program's folder.
TEST_F(ListFilesFixture, SaveAsMakesTheNewFileTheCurrentList)
{
    startWithList();
    const QString other = writeListFile(QStringLiteral("other.txt"), fakeListLines({"x"}));
    ASSERT_EQ(files().OpenOtherList(other), other);
    changeList();
    const QString saved = path(QStringLiteral("new list.txt"));
    dialogs().setNextFileName(saved);
    controls().mnuSaveSettingOtherFile->trigger();
    EXPECT_EQ(fileEntries(saved), QStringList());
    EXPECT_EQ(state().ListFilePath, saved);
    EXPECT_FALSE(state().ListChanged);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon new list.txt"));
    // The next free slot, without a mark.
    EXPECT_EQ(slotCaptions(), QStringList({other, saved}));
    EXPECT_EQ(tickedSlot(), -1);
    // The list it came from is untouched.
    EXPECT_EQ(fileEntries(other), fakeEntries({"x"}));
}

TEST_F(ListFilesFixture, FailedSaveAsKeepsTheListFileAndItsChanges)
{
    startWithList();
    changeList();
    dialogs().setNextFileName(path(QStringLiteral("gone/new.txt")));
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().mnuSaveSettingOtherFile->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(slotCaptions(), QStringList());
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
}

// Cancelled, save-as asks about unsaved changes; its own "名前を付けて保存(&A)" opens
// the file dialog again.
TEST_F(ListFilesFixture, CancelledSaveAsAsksAboutChanges)
{
    startWithList();
    changeList();
    dialogs().setNextFileName(QString());
    answerPrompt(SaveAnswer::SaveAs);
    dialogs().setNextFileName(QString());
    answerPrompt(SaveAnswer::Save);
    controls().mnuSaveSettingOtherFile->trigger();
    EXPECT_EQ(dialogs().fileRequests().size(), 2);
    EXPECT_EQ(fileEntries(path(defaultListName())), fakeEntries({"b", "c"}));
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    // "はい(&Y)" writes the file and leaves the flag.
    EXPECT_TRUE(state().ListChanged);
}

} // namespace
