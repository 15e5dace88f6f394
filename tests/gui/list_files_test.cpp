// Several list files through the main window: the save prompt Form4 and its answers,
// opening another list (from the menus and the tray), save-as, the recent-list slots
// of both menus with their check mark, and the copy handed to the text editor. A list
// that cannot be read or written leaves the list and the files as they were.
#include "list/list_editing.h"
#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/list_files.h"
#include "list/save_prompt.h"
#include "list/wallpaper_list_model.h"
#include "shell/busy_indicator.h"
#include "support/file_permission_checks.h"
#include "support/scheduler_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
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

QString entry(const QString &name)
{
    return QStringLiteral("　 全体 このまま  /p/") + name + QStringLiteral(".jpg");
}

QStringList lines(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << QStringLiteral("TN /p/") + name + QStringLiteral(".jpg");
    return result;
}

QStringList entries(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << entry(name);
    return result;
}

class ListFilesTest : public SchedulerFixture
{
protected:
    // The default list with the entries a, b, c; nothing changed yet.
    void startWithList(const QStringList &names = {"a", "b", "c"})
    {
        writeListFile(kListName, lines(names));
        startKaleidon();
        ASSERT_EQ(controls().listModel->texts(), entries(names));
        ASSERT_FALSE(state().ListChanged);
    }

    // Deletes the first entry: the list now differs from its file.
    void changeList()
    {
        selectListRows({0});
        form().listEditing().Command2_Click();
        ASSERT_TRUE(state().ListChanged);
    }

    // The user's answer to the next save prompt; question receives its text.
    void answerPrompt(SaveAnswer answer, QString *question = nullptr)
    {
        dialogs().setNextDialogAction([answer, question](QDialog &d) {
            auto &prompt = dynamic_cast<list::Form4 &>(d);
            if (question)
                *question = prompt.label()->text();
            prompt.button(answer)->click();
        });
    }

    // The entries a list file holds, as the list shows them.
    QStringList fileEntries(const QString &file)
    {
        const QStringList lines = QString::fromUtf8(readFile(file)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.first(), QStringLiteral("Kaleidon"));
        QStringList result;
        for (const QString &line : lines.mid(1))
            if (std::optional<QString> entry = list::parseListLine(line))
                result << *entry;
        return result;
    }

    // The captions of the ten slots; the tray menu must carry the same ones.
    QStringList slotCaptions()
    {
        QStringList captions;
        for (size_t i = 0; i < 10; ++i) {
            const QAction *file = controls().ListFileArray[i];
            const QAction *tray = controls().mnuListFileArray[i];
            EXPECT_EQ(tray->text(), file->text()) << i;
            EXPECT_EQ(tray->isVisible(), file->isVisible()) << i;
            EXPECT_EQ(file->isVisible(), !file->text().isEmpty()) << i;
            captions << file->text();
        }
        while (!captions.isEmpty() && captions.last().isEmpty())
            captions.removeLast();
        return captions;
    }

    // The slot carrying the check mark (in both menus), -1 for none.
    int tickedSlot()
    {
        int ticked = -1;
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(controls().mnuListFileArray[i]->isChecked(),
                      controls().ListFileArray[i]->isChecked())
                    << i;
            if (controls().ListFileArray[i]->isChecked()) {
                EXPECT_EQ(ticked, -1) << "two slots ticked";
                ticked = static_cast<int>(i);
            }
        }
        return ticked;
    }

    list::ListFiles &files() { return form().listFiles(); }
};

TEST_F(ListFilesTest, SavePromptLooksAsDesignedAndOpensTheWindow)
{
    startWithList();
    changeList();
    const QString other = writeListFile(QStringLiteral("other.txt"), lines({"x"}));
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
                  QStringLiteral("ﾘｽﾄの変更を ") + path(kListName)
                          + QStringLiteral(" に保存しますか？"));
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

class SavePromptAnswerTest : public ListFilesTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SavePromptAnswerTest, OpeningAnotherListAsksFirst)
{
    const AnswerCase &c = GetParam();
    startWithList();
    changeList();
    const QString original = path(kListName);
    const QString other = writeListFile(QStringLiteral("other.txt"), lines({"x", "y"}));
    const QString savedAs = path(QStringLiteral("saved as.txt"));
    if (c.closedFirst)
        dialogs().setNextDialogAction([](QDialog &d) { d.close(); });
    answerPrompt(c.answer);
    if (c.answer == SaveAnswer::SaveAs)
        dialogs().setNextFileName(savedAs);

    EXPECT_EQ(files().OpenOtherList(other), other);

    EXPECT_EQ(fileEntries(original),
              c.answer == SaveAnswer::Save ? entries({"b", "c"}) : entries({"a", "b", "c"}));
    EXPECT_EQ(QFile::exists(savedAs), c.answer == SaveAnswer::SaveAs);
    if (c.answer == SaveAnswer::SaveAs) {
        EXPECT_EQ(fileEntries(savedAs), entries({"b", "c"}));
        ASSERT_EQ(dialogs().fileRequests().size(), 1);
        EXPECT_EQ(dialogs().fileRequests()[0].caption,
                  QStringLiteral("Kaleidon - 名前を付けてﾘｽﾄを保存"));
        EXPECT_EQ(dialogs().fileRequests()[0].folder, original);
        EXPECT_EQ(dialogs().fileRequests()[0].defaultSuffix, QStringLiteral("txt"));
    }
    // Whatever the answer, the other list replaces this one.
    EXPECT_EQ(controls().listModel->texts(), entries({"x", "y"}));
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

TEST_F(ListFilesTest, WithoutChangesNothingIsAsked)
{
    startWithList();
    const QString other = writeListFile(QStringLiteral("other.txt"), lines({"x"}));
    EXPECT_EQ(files().OpenOtherList(other), other);
    EXPECT_EQ(controls().listModel->texts(), entries({"x"}));
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

// "はい(&Y)" that cannot write the file says so and asks again: the changes stay.
TEST_F(ListFilesTest, FailedSaveAtThePromptAsksAgain)
{
    startWithList();
    changeList();
    state().ListFilePath = path(QStringLiteral("gone/list.txt"));
    const QString other = writeListFile(QStringLiteral("other.txt"), lines({"x"}));
    answerPrompt(SaveAnswer::Save);
    dialogs().setNextAnswer(QMessageBox::Ok);
    answerPrompt(SaveAnswer::SaveAs);
    dialogs().setNextFileName(path(QStringLiteral("kept.txt")));
    EXPECT_EQ(files().OpenOtherList(other), other);
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    EXPECT_EQ(fileEntries(path(QStringLiteral("kept.txt"))), entries({"b", "c"}));
}

TEST_F(ListFilesTest, CancelledOpenDialogLoadsNothing)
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
    EXPECT_EQ(controls().listModel->texts(), entries({"b", "c"}));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(state().ListFilePath, path(kListName));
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

class UnloadableListTest : public ListFilesTest,
                           public ::testing::WithParamInterface<UnloadableCase>
{
};

TEST_P(UnloadableListTest, KeepsTheListAsItWas)
{
    const QString problem = QString::fromLatin1(GetParam().problem);
    startWithList();
    const QString other = writeListFile(QStringLiteral("other.txt"), lines({"x"}));
    // Listed in the slots, as after an earlier use.
    ASSERT_EQ(files().OpenOtherList(other), other);
    ASSERT_EQ(files().OpenOtherList(path(kListName)), path(kListName));
    changeList();
    ASSERT_EQ(slotCaptions(), QStringList({other, path(kListName)}));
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

    EXPECT_EQ(controls().listModel->texts(), entries({"b", "c"}));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(state().ListFilePath, path(kListName));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    EXPECT_EQ(slotCaptions(), QStringList({other, path(kListName)}));
    EXPECT_EQ(tickedSlot(), 1);
    EXPECT_EQ(fileEntries(path(kListName)), entries({"a", "b", "c"}));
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
struct SlotsCase
{
    const char *name;
    std::vector<const char *> settingsSlots; // LARRAY values at start-up
    std::vector<const char *> opened; // list files opened in turn
    std::vector<const char *> captions; // "~name": the file of that name in the work folder
    int ticked;
};

void PrintTo(const SlotsCase &c, std::ostream *out)
{
    *out << c.name;
}

class RecentSlotsTest : public ListFilesTest, public ::testing::WithParamInterface<SlotsCase>
{
};

TEST_P(RecentSlotsTest, OpeningListsFillsTheSlots)
{
    const SlotsCase &c = GetParam();
    QStringList settingsLines;
    for (const char *slot : c.settingsSlots)
        settingsLines << QStringLiteral("LARRAY=") + QString::fromUtf8(slot);
    for (int i = 0; i < 11; ++i)
        writeListFile(QStringLiteral("l%1.txt").arg(i), lines({QStringLiteral("e%1").arg(i)}));
    writeSettings(settingsLines);
    startKaleidon();
    for (const char *name : c.opened) {
        const QString file = path(QString::fromUtf8(name));
        ASSERT_EQ(files().OpenOtherList(file), file);
    }
    QStringList expected;
    for (const char *slot : c.captions) {
        const QString caption = QString::fromUtf8(slot);
        expected << (caption.startsWith(u'~') ? path(caption.mid(1)) : caption);
    }
    EXPECT_EQ(slotCaptions(), expected);
    EXPECT_EQ(tickedSlot(), c.ticked);
    const bool any = !expected.isEmpty();
    EXPECT_EQ(controls().DeleteListFileArray->isVisible(), any);
    EXPECT_EQ(controls().mnuDeleteListFileArray->isVisible(), any);
    EXPECT_EQ(controls().mnuCommandHighfun->isVisible(), any);
    EXPECT_TRUE(controls().mnuOtherListFile->isVisible());
}

// "~name" is the file of that name in the work folder, the program's AppDir.
INSTANTIATE_TEST_SUITE_P(
        Slots, RecentSlotsTest,
        ::testing::Values(SlotsCase{"FirstUseFillsFromTheTop",
                                    {},
                                    {"l0.txt", "l1.txt", "l2.txt"},
                                    {"~l0.txt", "~l1.txt", "~l2.txt"},
                                    2},
                          SlotsCase{"ListedFileKeepsItsPlace",
                                    {},
                                    {"l0.txt", "l1.txt", "l2.txt", "l3.txt", "l1.txt"},
                                    {"~l0.txt", "~l1.txt", "~l2.txt", "~l3.txt"},
                                    1},
                          SlotsCase{"EleventhReplacesTheTenth",
                                    {},
                                    {"l0.txt", "l1.txt", "l2.txt", "l3.txt", "l4.txt", "l5.txt",
                                     "l6.txt", "l7.txt", "l8.txt", "l9.txt", "l10.txt"},
                                    {"~l0.txt", "~l1.txt", "~l2.txt", "~l3.txt", "~l4.txt",
                                     "~l5.txt", "~l6.txt", "~l7.txt", "~l8.txt", "~l10.txt"},
                                    9},
                          SlotsCase{"BareNameIsItsFileInTheProgramsFolder",
                                    {"l0.txt", "l1.txt"},
                                    {"l1.txt"},
                                    {"l0.txt", "l1.txt"},
                                    1},
                          SlotsCase{"SettingsSlotsOfMissingFilesStayFree",
                                    {"gone.txt", "l0.txt", ""},
                                    {"l2.txt"},
                                    {"l0.txt", "~l2.txt"},
                                    1},
                          SlotsCase{"NothingOpenedNothingListed", {}, {}, {}, -1}),
        [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListFilesTest, BareRecentNameOpensItsFileInTheProgramsFolder)
{
    writeListFile(QStringLiteral("near.txt"), lines({"n"}));
    writeSettings({QStringLiteral("LARRAY=near.txt")});
    startKaleidon();
    ASSERT_EQ(controls().mnuListFileArray[0]->text(), QStringLiteral("near.txt"));
    controls().ListFileArray[0]->trigger();
    EXPECT_EQ(controls().listModel->texts(), entries({"n"}));
    EXPECT_EQ(state().ListFilePath, path(QStringLiteral("near.txt")));
    EXPECT_EQ(slotCaptions(), QStringList({QStringLiteral("near.txt")}));
    EXPECT_EQ(tickedSlot(), 0);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon near.txt"));
}

TEST_F(ListFilesTest, DeletingTheRecentEntriesEmptiesBothMenus)
{
    startKaleidon();
    for (int i = 0; i < 3; ++i) {
        const QString file = writeListFile(QStringLiteral("l%1.txt").arg(i), {});
        ASSERT_EQ(files().OpenOtherList(file), file);
    }
    ASSERT_EQ(slotCaptions().size(), 3);
    controls().mnuDeleteListFileArray->trigger();
    EXPECT_EQ(slotCaptions(), QStringList());
    EXPECT_EQ(tickedSlot(), -1);
    EXPECT_FALSE(controls().DeleteListFileArray->isVisible());
    EXPECT_FALSE(controls().mnuDeleteListFileArray->isVisible());
    EXPECT_FALSE(controls().mnuCommandHighfun->isVisible());
    EXPECT_TRUE(controls().mnuOtherListFile->isVisible());
    // The slots fill from the top again.
    const QString again = path(QStringLiteral("l1.txt"));
    ASSERT_EQ(files().OpenOtherList(again), again);
    EXPECT_EQ(slotCaptions(), QStringList({again}));
    form().IniOutput(state().IniPath);
    EXPECT_TRUE(QString::fromUtf8(readFile(state().IniPath))
                        .contains(QStringLiteral("LARRAY=l1.txt\r\nLARRAY=\r\n")));
}

TEST_F(ListFilesTest, SaveAsMakesTheNewFileTheCurrentList)
{
    startWithList();
    const QString other = writeListFile(QStringLiteral("other.txt"), lines({"x"}));
    ASSERT_EQ(files().OpenOtherList(other), other);
    changeList();
    const QString saved = path(QStringLiteral("new list.txt"));
    dialogs().setNextFileName(saved);
    controls().mnuSaveSettingOtherFile->trigger();
    EXPECT_EQ(fileEntries(saved), QStringList());
    EXPECT_EQ(state().ListFilePath, saved);
    EXPECT_FALSE(state().ListChanged);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon new list.txt"));
    // The next free slot, carrying the mark of the current list.
    EXPECT_EQ(slotCaptions(), QStringList({other, saved}));
    EXPECT_EQ(tickedSlot(), 1);
    // The list it came from is untouched.
    EXPECT_EQ(fileEntries(other), entries({"x"}));
}

TEST_F(ListFilesTest, FailedSaveAsKeepsTheListFileAndItsChanges)
{
    startWithList();
    changeList();
    dialogs().setNextFileName(path(QStringLiteral("gone/new.txt")));
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().mnuSaveSettingOtherFile->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    EXPECT_EQ(state().ListFilePath, path(kListName));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(slotCaptions(), QStringList());
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
}

// Cancelled, save-as asks about unsaved changes; its own "名前を付けて保存(&A)" opens
// the file dialog again.
TEST_F(ListFilesTest, CancelledSaveAsAsksAboutChanges)
{
    startWithList();
    changeList();
    dialogs().setNextFileName(QString());
    answerPrompt(SaveAnswer::SaveAs);
    dialogs().setNextFileName(QString());
    answerPrompt(SaveAnswer::Save);
    controls().mnuSaveSettingOtherFile->trigger();
    EXPECT_EQ(dialogs().fileRequests().size(), 2);
    EXPECT_EQ(fileEntries(path(kListName)), entries({"b", "c"}));
    EXPECT_EQ(state().ListFilePath, path(kListName));
    // "はい(&Y)" writes the file and leaves the flag.
    EXPECT_TRUE(state().ListChanged);
}

TEST_F(ListFilesTest, TrayEntriesOpenAListAndChangeTheWallpaperAtOnce)
{
    startWith(pictureLines(2), settings(true, QStringLiteral("5"), false));
    const QStringList third = pictureLines(3).mid(2);
    const QString other = writeListFile(QStringLiteral("other.txt"), third);
    const QString another = writeListFile(QStringLiteral("another.txt"), pictureLines(2).mid(1));
    ASSERT_EQ(files().OpenOtherList(other), other);
    ASSERT_EQ(files().OpenOtherList(path(kListName)), path(kListName));

    controls().mnuListFileArray[0]->trigger();
    EXPECT_EQ(state().ListFilePath, other);
    EXPECT_EQ(desktopColour(), colour(2));

    dialogs().setNextFileName(another);
    controls().mnuOtherListFile->trigger();
    EXPECT_EQ(state().ListFilePath, another);
    EXPECT_EQ(desktopColour(), colour(1));
    EXPECT_EQ(slotCaptions(), QStringList({other, path(kListName), another}));
    EXPECT_EQ(tickedSlot(), 2);
    EXPECT_FALSE(form().busy().ProgressBarVisible(99));

    // Cancelled: no list, no change.
    dialogs().setNextFileName(QString());
    controls().mnuOtherListFile->trigger();
    EXPECT_EQ(state().ListFilePath, another);
    EXPECT_EQ(desktopColour(), colour(1));
}

class EditorTest : public ListFilesTest
{
protected:
    void SetUp() override
    {
        ListFilesTest::SetUp();
        oldPath_ = qgetenv("PATH");
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath_);
        ListFilesTest::TearDown();
    }

    // A stand-in "notepad" on PATH that writes down its arguments and window style.
    QString putEditorOnPath()
    {
        QDir().mkpath(path(QStringLiteral("bin")));
        const QString record = path(QStringLiteral("editor.txt"));
        const QString script = writeFile(
                QStringLiteral("bin/notepad"),
                QByteArray(
                        "#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo \"style=$KALEIDON_SHOW_WINDOW\"; "
                        "} > '")
                        + QFile::encodeName(record) + "'.tmp && mv '" + QFile::encodeName(record)
                        + "'.tmp '" + QFile::encodeName(record) + "'\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))) + ':' + oldPath_);
        return record;
    }

    QByteArray oldPath_;
};

TEST_F(EditorTest, CopyGoesToTheEditorAndTheListStaysAsItIs)
{
    const QString record = putEditorOnPath();
    startWithList();
    ASSERT_EQ(files().OpenOtherList(path(kListName)), path(kListName));
    changeList();
    selectListRows({0});
    form().listEditing().Command8_Click();
    ASSERT_TRUE(list::isMarked(controls().listModel->text(0)));

    controls().EditByNotepad->trigger();
    const QString copy = path(QStringLiteral("Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(record); })) << "the editor did not start";
    EXPECT_EQ(QString::fromUtf8(readFile(record)), copy + QStringLiteral("\nstyle=1\n"));
    // The list format, without the star.
    EXPECT_EQ(fileEntries(copy), entries({"b", "c"}));
    EXPECT_EQ(state().ListFilePath, path(kListName));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(tickedSlot(), 0);
    EXPECT_EQ(fileEntries(path(kListName)), entries({"a", "b", "c"}));
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(EditorTest, EmptyListGivesTheHeaderAlone)
{
    const QString record = putEditorOnPath();
    startKaleidon();
    ASSERT_EQ(controls().listModel->rowCount(), 0);
    controls().EditByNotepad->trigger();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(record); }));
    EXPECT_EQ(fileEntries(path(QStringLiteral("Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt"))),
              QStringList());
}

TEST_F(EditorTest, NoEditorToStartIsReported)
{
    startWithList();
    QDir().mkpath(path(QStringLiteral("empty")));
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("empty"))));
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().EditByNotepad->trigger();
    const QString copy = path(QStringLiteral("Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt"));
    EXPECT_EQ(fileEntries(copy), entries({"a", "b", "c"}));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dialogs().shown()[0].text.contains(copy));
}

TEST_F(EditorTest, UnwritableCopyStartsNoEditor)
{
    const QString record = putEditorOnPath();
    startWithList();
    // A folder where the copy should go: it cannot be replaced by a file.
    QDir().mkpath(path(QStringLiteral("Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt")));
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().EditByNotepad->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().shown()[0].title, QStringLiteral("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    runEventsFor(300);
    EXPECT_FALSE(QFile::exists(record));
}

} // namespace
