// The script maker on the real main window: the file menu's entry, Form6 driven
// through its controls, the two scripts it writes (run with sh), and the refusals
// that write nothing.
#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "support/file_permission_checks.h"
#include "support/form1_fixture.h"
#include "support/qstring_printer.h"
#include "window/form1_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
const QString kDone = QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙの出力を終了しました。");

template<typename T>
T *child(QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class BatchFileMakerTest : public Form1Test
{
protected:
    // Six pictures in a list, each with a companion of the same name; the program
    // started on it.
    void startWithPictures()
    {
        QStringList lines;
        for (const QString name : {"a.jpg", "b.png", "it's $(c).gif", "d.bmp", "e.jpg", "-f.png"}) {
            put("pics/" + name, "picture " + name.toUtf8());
            put("pics/" + name.section('.', 0, -2) + ".txt", "companion " + name.toUtf8());
            lines << "CN " + path("pics/" + name);
        }
        writeListFile(kListName, lines);
        startKaleidon();
        ASSERT_EQ(controls().listModel->rowCount(), 6);
    }

    void put(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).absolutePath()));
        writeFile(name, bytes);
    }

    // The files of the work folder and the folders the tests use, temporary ones too.
    QStringList files() const
    {
        QStringList all;
        QDir work(workDir());
        for (const QString sub : {".", "pics", "scripts", "out", "ro"})
            for (const QFileInfo &f :
                 QDir(work.filePath(sub)).entryInfoList(QDir::Files | QDir::Hidden))
                all << work.relativeFilePath(f.filePath());
        all.sort();
        return all;
    }

    void runScript(const QString &script)
    {
        QProcess sh;
        sh.setWorkingDirectory(workDir());
        sh.start(script, {});
        ASSERT_TRUE(sh.waitForStarted(-1));
        ASSERT_TRUE(sh.waitForFinished(-1));
        EXPECT_EQ(sh.exitStatus(), QProcess::NormalExit);
    }

    // Runs the command with the selection given, the dialog answered by action.
    void make(const QList<int> &rows, std::function<void(QDialog &)> action)
    {
        selectListRows(rows);
        dialogs().setNextDialogAction(std::move(action));
        controls().MakeBatFile->trigger();
    }
};

TEST_F(BatchFileMakerTest, DialogShowsTheSelectionAndDefaults)
{
    startWithPictures();
    make({2, 5}, [this](QDialog &d) {
        EXPECT_EQ(d.objectName(), "Form6");
        EXPECT_EQ(d.windowTitle(), "Kaleidon - ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る");
        // The number of selected entries, not the range's length.
        EXPECT_EQ(child<QLabel>(d, "Label3")->text(),
                  "ﾘｽﾄで選択された 2 個のﾌｧｲﾙをこのﾌｫﾙﾀﾞへ移動します。");
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(),
                  workDir() + "/Kaleidon壁紙ﾘｽﾄからﾌｧｲﾙを移動する.sh");
        EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), workDir());
        EXPECT_EQ(child<list::DirListBox>(d, "Dir1")->path(), workDir());
        EXPECT_TRUE(child<QRadioButton>(d, "Option1")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(d, "Option2")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "Check1")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "Check2")->isChecked());
        // Every control by its name, each with an accessible name.
        for (const char *name :
             {"Label1", "Text1", "Command1", "Frame1", "Label3", "Text2", "Drive1", "Dir1",
              "Label2", "Option1", "Option2", "Check1", "Check2", "Command2", "Command3"}) {
            auto *w = d.findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
        }
        // Centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_LE(std::abs(d.x() - (screen.width() - d.width()) / 2), 1);
        EXPECT_LE(std::abs(d.y() - (screen.height() - d.height()) / 2), 1);
        child<QPushButton>(d, "Command3")->click();
    });
    EXPECT_EQ(dialogs().unanswered(), QStringList());
}

TEST_F(BatchFileMakerTest, OkWritesScriptsThatMoveTheSelectionAndUndoIt)
{
    startWithPictures();
    ASSERT_TRUE(QDir().mkpath(path("out")));
    ASSERT_TRUE(QDir().mkpath(path("scripts")));
    const QStringList before = files();
    dialogs().setNextFileName(path("scripts/move it's.sh"));
    make({2, 5}, [this](QDialog &d) {
        // The folder box leads the destination; typing goes further.
        child<list::DirListBox>(d, "Dir1")->setPath(path("out"));
        EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), path("out"));
        child<QLineEdit>(d, "Text2")->setText(path("out/new 'one'"));
        child<QRadioButton>(d, "Option2")->click();
        child<QCheckBox>(d, "Check1")->click();
        child<QPushButton>(d, "Command1")->click();
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), path("scripts/move it's.sh"));
        child<QPushButton>(d, "Command2")->click();
    });
    const QString script = path("scripts/move it's.sh");
    const QString undo = path("scripts/Undomove it's.sh");
    ASSERT_TRUE(QFile::exists(script));
    ASSERT_TRUE(QFile::exists(undo));
    EXPECT_TRUE(QFileInfo(script).isExecutable());
    EXPECT_TRUE(QFileInfo(undo).isExecutable());
    const QByteArray bytes = readFile(script);
    EXPECT_TRUE(bytes.startsWith("#!/bin/sh\nprintf '%s\\n' '" + path(kListName).toUtf8()));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_EQ(controls().Label2->text(), kDone);
    // The bar's total: twice the range's length (rows 2 to 5), gaps and all.
    EXPECT_EQ(state().ProgressTotal, 8);
    EXPECT_EQ(state().BatchDirs.last(), path("out/new 'one'/"));
    EXPECT_EQ(state().BatchDirCount, state().BatchDirs.size());
    EXPECT_FALSE(state().Busy);

    runScript(script);
    QStringList moved = before;
    for (const QString name : {"it's $(c).gif", "it's $(c).txt", "-f.png", "-f.txt"}) {
        moved.removeOne("pics/" + name);
        EXPECT_EQ(readFile(path("out/new 'one'/" + name)).isEmpty(), false) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("pics/it's $(c).gif")));
    EXPECT_TRUE(QFile::exists(path("pics/a.jpg")));
    runScript(undo);
    QStringList expected = before + QStringList{"scripts/Undomove it's.sh", "scripts/move it's.sh"};
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_FALSE(QFileInfo::exists(path("out/new 'one'")));
    EXPECT_EQ(readFile(path("pics/it's $(c).gif")), "picture it's $(c).gif");
}

TEST_F(BatchFileMakerTest, CancelAndCloseBoxWriteNothing)
{
    startWithPictures();
    controls().Label2->setText("before");
    const QStringList before = files();
    make({0}, [](QDialog &d) { child<QPushButton>(d, "Command3")->click(); });
    make({0}, [](QDialog &d) { d.close(); });
    EXPECT_EQ(files(), before);
    EXPECT_EQ(controls().Label2->text(), "before");
}

TEST_F(BatchFileMakerTest, NothingSelectedShowsNoDialog)
{
    startWithPictures();
    controls().listSelection->clearSelection();
    controls().MakeBatFile->trigger();
    EXPECT_EQ(dialogs().unanswered(), QStringList());
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

TEST_F(BatchFileMakerTest, ScriptThatCannotBeWrittenIsRefusedAndLeavesFilesAsTheyWere)
{
    startWithPictures();
    ASSERT_TRUE(QDir().mkpath(path("ro")));
    writeFile("ro/x.sh", "old script");
    writeFile("ro/Undox.sh", "old undo");
    ASSERT_TRUE(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const ScopedFilePermissionChecks checks;
    for (const QString &target : {QString(), path("missing/x.sh"), path("ro/x.sh"), path("pics")}) {
        SCOPED_TRACE(target.toStdString());
        dialogs().clearRecords();
        controls().Label2->setText("before");
        const QStringList before = files();
        dialogs().setNextAnswer(QMessageBox::Ok);
        make({0, 1}, [target](QDialog &d) {
            child<QLineEdit>(d, "Text1")->setText(target);
            child<QPushButton>(d, "Command2")->click();
        });
        ASSERT_EQ(dialogs().shown().size(), 1);
        EXPECT_EQ(dialogs().shown().at(0).icon, QMessageBox::Warning);
        EXPECT_TRUE(dialogs().shown().at(0).text.contains("ﾊﾞｯﾁﾌｧｲﾙは作りませんでした。"));
        EXPECT_EQ(files(), before);
        // Refused before the bar (no name) or after it: never "done".
        EXPECT_NE(controls().Label2->text(), kDone);
        EXPECT_FALSE(state().Busy);
    }
    EXPECT_EQ(readFile(path("ro/x.sh")), "old script");
    EXPECT_EQ(readFile(path("ro/Undox.sh")), "old undo");
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
    QFile::setPermissions(path("ro"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(BatchFileMakerTest, NameWithALineBreakIsRefused)
{
    startWithPictures();
    const QString broken = path("pics/two\nlines.jpg");
    form().listSelection().replaceList(
            {list::composeEntry(list::EntryMode::Center, list::EntryRotation::None,
                                path("pics/a.jpg")),
             list::composeEntry(list::EntryMode::Center, list::EntryRotation::None, broken)},
            {true, true}, 0);
    dialogs().setNextDialogAction([](QDialog &d) { child<QPushButton>(d, "Command2")->click(); });
    dialogs().setNextAnswer(QMessageBox::Ok);
    controls().MakeBatFile->trigger();
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_TRUE(dialogs().shown().at(0).text.contains("two↵lines.jpg"));
    EXPECT_FALSE(QFile::exists(path("Kaleidon壁紙ﾘｽﾄからﾌｧｲﾙを移動する.sh")));
    EXPECT_FALSE(QFile::exists(path("UndoKaleidon壁紙ﾘｽﾄからﾌｧｲﾙを移動する.sh")));
}

} // namespace
