// "ﾘｽﾄをｴﾃﾞｨﾀに送る": the copy written in the list format and handed to the text editor
// (a stand-in "notepad" put on PATH), the list and its file left as they are.
#include "list/list_editing.h"
#include "list/list_entry.h"
#include "list/list_files.h"
#include "list/wallpaper_list_model.h"
#include "support/list_files_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QDir>
#include <QFile>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;

class EditorTest : public ListFilesFixture
{
protected:
    void SetUp() override
    {
        ListFilesFixture::SetUp();
        oldPath_ = qgetenv("PATH");
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath_);
        ListFilesFixture::TearDown();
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
    ASSERT_EQ(files().OpenOtherList(path(defaultListName())), path(defaultListName()));
    changeList();
    selectListRows({0});
    form().listEditing().Command8_Click();
    ASSERT_TRUE(list::isMarked(controls().listModel->text(0)));

    controls().EditByNotepad->trigger();
    const QString copy = path(QStringLiteral("Kaleidonエディタで編集した壁紙ﾘｽﾄ.txt"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(record); })) << "the editor did not start";
    EXPECT_EQ(QString::fromUtf8(readFile(record)), copy + QStringLiteral("\nstyle=1\n"));
    // The list format, without the star.
    EXPECT_EQ(fileEntries(copy), fakeEntries({"b", "c"}));
    EXPECT_EQ(state().ListFilePath, path(defaultListName()));
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(tickedSlot(), 0);
    EXPECT_EQ(fileEntries(path(defaultListName())), fakeEntries({"a", "b", "c"}));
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
    EXPECT_EQ(fileEntries(copy), fakeEntries({"a", "b", "c"}));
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
