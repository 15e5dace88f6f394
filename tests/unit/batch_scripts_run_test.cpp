// The scripts run for real with sh on a tree made by the test: every picture where it
// should be, byte for byte, and the undo script giving the tree back exactly, whatever
// the names; a file already at a target is never replaced or removed.
#include "platform/text_file.h"
#include "support/case_name.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "tools/batch_file_lines.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace tools;
using testing_support::CaseName;
using testing_support::KaleidonTest;

// Every file (relative path → bytes) and every folder (→ "/") below a root.
using Tree = QMap<QString, QByteArray>;

Tree snapshot(const QString &root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(root).relativeFilePath(file);
        if (it.fileInfo().isDir()) {
            tree.insert(relative + "/", "/");
        } else {
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            tree.insert(relative, f.readAll());
        }
    }
    return tree;
}

// Names no script may stumble on: quotes, spaces, expansions, a leading dash, glob
// and format characters, Japanese.
const QStringList kHostile = {
        "plain.jpg",
        "it's a 'quote'.png",
        "$(touch PWNED).gif",
        "`touch PWNED2`.bmp",
        "-rf.jpg",
        "*.jpg",
        "[ab] ? %1 %s \\n.png",
        "日本語 ﾌｧｲﾙ.jpg",
        "\"double\".tif",
        "noextension",
        ".hidden.png",
};

class BatchScriptsRun : public KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        root = path("tree");
        dest = root + "/out $(x) 'here'/";
        // Pictures in two source folders with hostile names of their own; each picture
        // has a companion of the same stem, which only the stem option takes along.
        int n = 0;
        for (const QString &folder : {QString("src/-dir 'one'"), QString("src/$(two)/deep")}) {
            for (const QString &name : kHostile) {
                const QString picture = folder + "/" + name;
                put(picture, "picture " + picture.toUtf8() + QByteArray::number(n++));
                pictures << root + "/" + picture;
                if (name.contains('.') && !name.startsWith('.'))
                    put(folder + "/" + name.section('.', 0, -2) + ".txt",
                        "companion " + name.toUtf8());
            }
        }
        // A picture that is not selected.
        put("src/-dir 'one'/unselected.jpg", "left alone");
    }

    void put(const QString &relative, const QByteArray &bytes)
    {
        const QString file = root + "/" + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    BatchInput input(bool keep, bool copy, bool stem) const
    {
        BatchInput in{path("list $(y).txt"), dest, keep, copy, stem, 0, 0, {}};
        for (const QString &p : pictures)
            in.pictures.append({in.last++, p});
        --in.last;
        return in;
    }

    // Writes both scripts beside the tree and runs one by its own run bit; its output.
    QString write(const BatchInput &in)
    {
        const BatchFileLines lines = batchFileLines(in);
        QString error;
        EXPECT_TRUE(platform::writeTextFiles(
                {{path("Undo run.sh"), lines.undo, true}, {path("run.sh"), lines.batch, true}},
                platform::LineEnd::Lf, &error))
                << error.toStdString();
        return path("run.sh");
    }

    QString run(const QString &script)
    {
        QProcess sh;
        sh.setWorkingDirectory(workDir());
        sh.setProcessChannelMode(QProcess::MergedChannels);
        sh.start(script, {});
        EXPECT_TRUE(sh.waitForStarted(-1)) << script.toStdString();
        EXPECT_TRUE(sh.waitForFinished(-1));
        const QString output = QString::fromUtf8(sh.readAll());
        EXPECT_FALSE(QFile::exists(workDir() + "/PWNED") || QFile::exists(workDir() + "/PWNED2"))
                << output.toStdString();
        return output;
    }

    QString root;
    QString dest;
    QStringList pictures;
};

struct RunCase
{
    std::string name;
    bool keep;
    bool copy;
    bool stem;
};

void PrintTo(const RunCase &c, std::ostream *out)
{
    *out << c.name;
}

class BatchScriptsRunCases : public BatchScriptsRun, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(BatchScriptsRunCases, ScriptPutsEachPictureInPlaceAndUndoGivesTheTreeBack)
{
    const RunCase &c = GetParam();
    const Tree before = snapshot(root);
    const QString script = write(input(c.keep, c.copy, c.stem));
    EXPECT_TRUE(QFileInfo(script).isExecutable());
    EXPECT_TRUE(QFileInfo(path("Undo run.sh")).isExecutable());

    const QString output = run(script);
    const Tree after = snapshot(root);
    Tree expected = before;
    // keep off sends both folders' pictures of one name to one target: the first
    // gets there, the second is skipped and stays where it was.
    for (const QString &picture : pictures) {
        const QString relative = QDir(root).relativeFilePath(picture);
        const QString target = QDir(root).relativeFilePath(targetPath(picture, dest, c.keep));
        QStringList moved{relative};
        if (c.stem && relative.contains('.') && !QFileInfo(relative).fileName().startsWith('.'))
            moved << relative.section('.', 0, -2) + ".txt";
        for (const QString &file : moved) {
            const QString to = QFileInfo(target).path() + "/" + QFileInfo(file).fileName();
            if (!c.keep && expected.contains(to))
                continue; // the first folder's picture of that name got there first
            expected.insert(to, before.value(file));
            if (!c.copy)
                expected.remove(file);
        }
    }
    // The folders that hold the files.
    for (const QString &file : expected.keys())
        for (QString folder = QFileInfo(file).path(); folder != ".";
             folder = QFileInfo(folder).path())
            expected.insert(folder + "/", "/");
    if (!c.copy)
        // Folders the pictures left stay.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key().endsWith('/'))
                expected.insert(it.key(), "/");
    EXPECT_EQ(after.keys(), expected.keys()) << output.toStdString();
    EXPECT_TRUE(after == expected) << output.toStdString();

    const QString undoOutput = run(path("Undo run.sh"));
    EXPECT_EQ(snapshot(root).keys(), before.keys()) << undoOutput.toStdString();
    EXPECT_TRUE(snapshot(root) == before) << undoOutput.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scripts, BatchScriptsRunCases,
                         ::testing::Values(RunCase{"CopyKeepingFolders", true, true, false},
                                           RunCase{"CopyKeepingFoldersWithStem", true, true, true},
                                           RunCase{"CopyIntoOneFolder", false, true, false},
                                           RunCase{"MoveKeepingFolders", true, false, false},
                                           RunCase{"MoveKeepingFoldersWithStem", true, false, true},
                                           RunCase{"MoveIntoOneFolder", false, false, false}),
                         CaseName());

TEST_F(BatchScriptsRun, FileAlreadyAtATargetIsNeitherReplacedNorRemoved)
{
    const QString picture = pictures.at(1);
    const QString target = QDir(root).relativeFilePath(targetPath(picture, dest, true));
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        put(target, "was there first");
        const Tree before = snapshot(root);
        BatchInput in = input(true, copy, false);
        in.pictures = {{0, picture}};
        in.last = 0;
        const QString output = run(write(in));
        EXPECT_TRUE(output.contains("は既にあるため")) << output.toStdString();
        EXPECT_TRUE(snapshot(root) == before) << output.toStdString();
        const QString undoOutput = run(path("Undo run.sh"));
        EXPECT_TRUE(snapshot(root) == before) << undoOutput.toStdString();
        ASSERT_TRUE(QFile::remove(root + "/" + target));
    }
}

TEST_F(BatchScriptsRun, DestinationLeadingBackToThePicturesLosesNothing)
{
    // "/" with the folders kept names every picture as its own target.
    const Tree before = snapshot(root);
    for (const bool copy : {true, false}) {
        for (const bool stem : {true, false}) {
            SCOPED_TRACE(std::string(copy ? "copy" : "move") + (stem ? " with stem" : ""));
            BatchInput in = input(true, copy, stem);
            in.dest = "/";
            const QString output = run(write(in));
            EXPECT_TRUE(snapshot(root) == before) << output.toStdString();
            const QString undoOutput = run(path("Undo run.sh"));
            EXPECT_TRUE(snapshot(root) == before) << undoOutput.toStdString();
        }
    }
}

TEST_F(BatchScriptsRun, SameNameFromTwoFoldersLosesNothing)
{
    // Both folders hold "plain.jpg"; keep off sends both to one target.
    const Tree before = snapshot(root);
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        BatchInput in = input(false, copy, false);
        in.pictures = {{0, pictures.at(0)}, {1, pictures.at(kHostile.size())}};
        in.last = 1;
        const QString output = run(write(in));
        const Tree after = snapshot(root);
        const QString target = QDir(root).relativeFilePath(dest) + "/plain.jpg";
        const QString first = QDir(root).relativeFilePath(pictures.at(0));
        const QString second = QDir(root).relativeFilePath(pictures.at(kHostile.size()));
        EXPECT_EQ(after.value(target), before.value(first));
        EXPECT_EQ(after.value(second), before.value(second)) << output.toStdString();
        run(path("Undo run.sh"));
        EXPECT_TRUE(snapshot(root) == before);
    }
}

} // namespace
