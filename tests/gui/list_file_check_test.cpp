// The missing-file check from the list menu of the real window and its wizard Form5,
// walked page by page through its own controls: which entries get the mark, the
// searches and their candidates, relinking, removing, leaving, stopping a search, and
// an old Shift JIS list with drive-letter paths relinked from the picture folder, as
// lists written on another system must still be usable here.
#include "list/dir_list_box.h"
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "support/cp932.h"
#include "support/deep_folders.h"
#include "support/form1_fixture.h"
#include "support/qstring_printer.h"
#include "tools/form5.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

QStringList lines(const QListWidget *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->item(i)->text());
    return texts;
}

QStringList lines(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

QString marked(const QString &entry)
{
    return list::kMissingMark + entry.mid(1);
}

class ListFileCheckTest : public Form1Test
{
protected:
    // Empty files below the work folder (or at full paths).
    void files(const QStringList &names)
    {
        for (const QString &name : names) {
            const QString full = name.startsWith(u'/') ? name : path(name);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
            QFile f(full);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    void startWithList(const QStringList &lines)
    {
        writeListFile(kListName, lines);
        startKaleidon();
        state().ListChanged = false;
    }

    // Runs the check; the wizard, when it opens, is handed to steps, which must end it.
    void check(const std::function<void(tools::Form5 &)> &steps = {})
    {
        if (steps) {
            dialogs().setNextDialogAction([this, steps](QDialog &dialog) {
                wizard_ = static_cast<tools::Form5 *>(&dialog);
                steps(*wizard_);
                wizard_ = nullptr;
            });
        }
        controls().ListFileCheck->trigger();
    }

    template<typename W>
    W *in(const char *name) const
    {
        W *w = wizard_->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name) const { in<QPushButton>(name)->click(); }
    QString text(const char *name) const { return in<QLabel>(name)->text(); }
    bool pageShown(int page) const
    {
        return !in<QGroupBox>(qPrintable(QStringLiteral("Frame2(%1)").arg(page)))->isHidden();
    }
    // Searches a folder chosen through the folder dialog.
    void searchIn(const QString &folder, bool subfolders)
    {
        dialogs().setNextFileName(folder);
        click("ChooseFolder");
        EXPECT_EQ(in<list::DirListBox>("Dir1")->path(), folder);
        click(subfolders ? "Command7" : "Command4");
    }

    QStringList entries() { return controls().listModel->texts(); }

    // The list saved as the program saves it: its entry lines.
    QStringList savedEntries()
    {
        form().mnuSaveSetting_Click();
        const QString text = QString::fromUtf8(readFile(path(kListName)));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString());
        return lines.mid(list::listFileHeader().size());
    }

    QString entry(const char *words, const QString &file) const
    {
        return QString::fromUtf8(words) + path(file);
    }

    tools::Form5 *wizard_ = nullptr;
};

TEST_F(ListFileCheckTest, MovedFoundRenamedAndDeletedRemovedTwinsChosen)
{
    files({"keep.jpg", "S/new/moved.JPG", "S/new/renamed2.jpg", "S/a/twin.jpg", "S/b/TWIN.jpg",
           "S/b/twin.jpeg"});
    startWithList({"TN " + path("old/moved.jpg"), "CL " + path("old/renamed.jpg"),
                   "SR " + path("old/deleted.jpg"), "TN " + path("keep.jpg"),
                   "CR " + path("old/Twin.JPG")});
    const QString moved = entry("　 全体 このまま  ", "old/moved.jpg");
    const QString renamed = entry("　 中央 左まわり  ", "old/renamed.jpg");
    const QString deleted = entry("　 指定 右まわり  ", "old/deleted.jpg");
    const QString twin = entry("　 中央 右まわり  ", "old/Twin.JPG");

    check([&](tools::Form5 &w) {
        // Page 1: the marked entries, search chosen.
        EXPECT_EQ(w.WizardPage(), 0);
        EXPECT_TRUE(pageShown(0));
        EXPECT_FALSE(pageShown(1));
        EXPECT_EQ(text("Label1"), "次の 4 個のﾌｧｲﾙが見つかりませんでした。");
        EXPECT_EQ(lines(in<QListWidget>("List1")),
                  QStringList({marked(moved), marked(renamed), marked(deleted), marked(twin)}));
        EXPECT_TRUE(in<QRadioButton>("Option1")->isChecked());
        EXPECT_FALSE(in<QPushButton>("Command2")->isEnabled());
        click("Command5");

        // Page 2: a folder with no files of its own, then with its sub-folders.
        EXPECT_EQ(w.WizardPage(), 1);
        EXPECT_TRUE(pageShown(1));
        EXPECT_FALSE(in<QPushButton>("Command5")->isEnabled());
        EXPECT_TRUE(in<QLabel>("Label5")->isHidden());
        searchIn(path("S"), false);
        EXPECT_EQ(text("Label5"),
                  "このﾌｫﾙﾀﾞからは一つも見つかりません。4 個のﾌｧｲﾙがまだ見つかっていません。");
        EXPECT_FALSE(in<QPushButton>("Command5")->isEnabled());
        searchIn(path("S"), true);
        EXPECT_EQ(text("Label5"),
                  "このﾌｫﾙﾀﾞから 2 個のﾌｧｲﾙが見つかりました。2 個のﾌｧｲﾙがまだ見つかっていません。");
        EXPECT_FALSE(w.searching());
        EXPECT_EQ(lines(in<QListWidget>("List2")),
                  QStringList({moved, marked(renamed), marked(deleted), twin}));
        EXPECT_TRUE(in<QPushButton>("Command5")->isEnabled());
        click("Command5");

        // Page 3: each found entry's candidates; the top one of the twins dropped.
        EXPECT_EQ(w.WizardPage(), 2);
        EXPECT_TRUE(pageShown(2));
        auto *combo = in<QComboBox>("Combo1");
        EXPECT_EQ(lines(combo), QStringList({moved, twin}));
        EXPECT_EQ(lines(in<QListWidget>("List3")), QStringList({path("S/new/moved.JPG")}));
        combo->setCurrentIndex(1);
        EXPECT_EQ(lines(in<QListWidget>("List3")),
                  QStringList({path("S/a/twin.jpg"), path("S/b/TWIN.jpg")}));
        click("Command3");
        EXPECT_EQ(lines(in<QListWidget>("List3")), QStringList({path("S/b/TWIN.jpg")}));
        click("Command5");

        // Applied; page 1 again with what is still missing, which is removed.
        EXPECT_EQ(w.WizardPage(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(text("Label1"), "次の 2 個のﾌｧｲﾙが見つかりませんでした。");
        EXPECT_EQ(lines(in<QListWidget>("List1")), QStringList({marked(renamed), marked(deleted)}));
        in<QRadioButton>("Option2")->click();
        click("Command5");
        EXPECT_FALSE(w.isVisible());
    });

    EXPECT_EQ(controls().Label2->text(), "4個のﾌｧｲﾙが見つかりませんでした。");
    EXPECT_TRUE(state().ListChanged);
    EXPECT_EQ(entries(),
              QStringList({entry("　 全体 このまま  ", "S/new/moved.JPG"),
                           entry("　 全体 このまま  ", "keep.jpg"),
                           entry("　 中央 右まわり  ", "S/b/TWIN.jpg")}));
    EXPECT_EQ(savedEntries(),
              QStringList({"TN " + path("S/new/moved.JPG"), "TN " + path("keep.jpg"),
                           "CR " + path("S/b/TWIN.jpg")}));
}

TEST_F(ListFileCheckTest, LeaveAndCancelKeepTheMarksAndACheckUnmarksFilesThatCameBack)
{
    files({"a.jpg", "c.jpg"});
    startWithList({"TN " + path("a.jpg"), "TN " + path("b.jpg"), "CN " + path("c.jpg"),
                   "TL " + path("d.jpg")});
    const QStringList before = entries();
    const QStringList withMarks = {before[0], marked(before[1]), before[2], marked(before[3])};

    // Leave them.
    check([&](tools::Form5 &) {
        in<QRadioButton>("Option3")->click();
        click("Command5");
    });
    EXPECT_EQ(entries(), withMarks);
    EXPECT_EQ(controls().Label2->text(), "2個のﾌｧｲﾙが見つかりませんでした。");
    EXPECT_TRUE(state().ListChanged);

    // Cancel after a search found one: nothing is applied.
    files({"S/d.jpg"});
    check([&](tools::Form5 &) {
        click("Command5");
        searchIn(path("S"), false);
        click("Command5");
        click("Command1");
    });
    EXPECT_EQ(entries(), withMarks);

    // b.jpg came back: its mark goes, and with nothing missing no wizard opens.
    files({"b.jpg", "d.jpg"});
    state().ListChanged = false;
    check();
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(controls().Label2->text(), "ﾌｧｲﾙは全て見つかりました。");
    EXPECT_FALSE(state().ListChanged);
    // The marks are not stored in the list file.
    EXPECT_EQ(savedEntries().size(), 4);
}

TEST_F(ListFileCheckTest, EveryControlHasItsNameAndAnAccessibleName)
{
    startWithList({"TN " + path("gone.jpg")});
    check([&](tools::Form5 &w) {
        EXPECT_EQ(w.objectName(), "Form5");
        EXPECT_EQ(w.windowTitle(), "Kaleidon - ﾘｽﾄのﾌｧｲﾙが本当にあるかﾁｪｯｸする");
        for (const char *name :
             {"Frame2(0)",    "Label1",   "List1",    "Option1", "Option2", "Option3",
              "Frame2(1)",    "Label2",   "List2",    "Frame3",  "Drive1",  "Dir1",
              "ChooseFolder", "Command4", "Command7", "Label5",  "Image2",  "Shape2",
              "Frame2(2)",    "Combo1",   "Label3",   "List3",   "Label4",  "Command3",
              "Command1",     "Command2", "Command5"})
            EXPECT_FALSE(in<QWidget>(name)->accessibleName().isEmpty()) << name;
        for (const QWidget *child : w.findChildren<QWidget *>()) {
            const QString name = child->objectName();
            if (!name.isEmpty() && !name.startsWith("qt_")) {
                EXPECT_FALSE(child->accessibleName().isEmpty()) << name.toStdString();
            }
        }
        EXPECT_EQ(text("Label3"), "上記のﾌｧｲﾙを次のﾌｧｲﾙで置き換えます。");
        click("Command1");
    });
}

// Screen readers hear what the labels tell: each keeps its name, its text is its
// description (tests/e2e/accessibility_bus_test reads the same on the bus).
TEST_F(ListFileCheckTest, LabelsTellTheirTextsAsDescriptions)
{
    files({"S/gone.jpg"});
    startWithList({"TN " + path("gone.jpg"), "TN " + path("lost.jpg")});
    const auto description = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(in<QLabel>(name))
                ->text(QAccessible::Description);
    };
    check([&](tools::Form5 &) {
        EXPECT_EQ(description("Label1"), "次の 2 個のﾌｧｲﾙが見つかりませんでした。");
        EXPECT_EQ(description("Label2"), text("Label1"));
        EXPECT_EQ(description("Label3"), text("Label3"));
        click("Command5");
        searchIn(path("S"), false);
        EXPECT_EQ(description("Label5"), text("Label5"));
        EXPECT_TRUE(description("Label5").startsWith("このﾌｫﾙﾀﾞから 1 個のﾌｧｲﾙが見つかりました。"));
        EXPECT_EQ(in<QLabel>("Label5")->accessibleName(), "検索の状況");
        click("Command1");
    });
    EXPECT_EQ(QAccessible::queryAccessibleInterface(controls().Label2)
                      ->text(QAccessible::Description),
              "2個のﾌｧｲﾙが見つかりませんでした。");
}

TEST_F(ListFileCheckTest, EmptyListDoesNothing)
{
    startWithList({});
    controls().Label2->setText("untouched");
    check();
    EXPECT_EQ(controls().Label2->text(), "untouched");
    EXPECT_FALSE(state().ListChanged);
}

TEST_F(ListFileCheckTest, LaterSearchesStandInFrontAndGoingBackForgetsThem)
{
    files({"X/sea.jpg", "Y/SEA.jpg", "Y/sky.jpg"});
    startWithList({"TN " + path("sea.jpg"), "TN " + path("sky.jpg")});
    check([&](tools::Form5 &w) {
        click("Command5");
        searchIn(path("X"), false);
        EXPECT_EQ(text("Label5"),
                  "このﾌｫﾙﾀﾞから 1 個のﾌｧｲﾙが見つかりました。1 個のﾌｧｲﾙがまだ見つかっていません。");
        searchIn(path("Y"), false);
        EXPECT_EQ(text("Label5"),
                  "このﾌｫﾙﾀﾞから 2 個のﾌｧｲﾙが見つかりました。全てのﾌｧｲﾙが見つかりました。");
        click("Command5");
        EXPECT_EQ(lines(in<QListWidget>("List3")),
                  QStringList({path("Y/SEA.jpg"), path("X/sea.jpg")}));

        // Back to page 2: the candidates stay.
        click("Command2");
        EXPECT_EQ(w.WizardPage(), 1);
        EXPECT_TRUE(in<QPushButton>("Command5")->isEnabled());
        // Back to page 1 and on again: everything found is forgotten.
        click("Command2");
        EXPECT_EQ(w.WizardPage(), 0);
        EXPECT_FALSE(in<QPushButton>("Command2")->isEnabled());
        click("Command5");
        EXPECT_EQ(w.WizardPage(), 1);
        EXPECT_FALSE(in<QPushButton>("Command5")->isEnabled());
        EXPECT_TRUE(lines(in<QListWidget>("List2")).constFirst().startsWith(list::kMissingMark));
        click("Command1");
    });
    EXPECT_TRUE(entries().constFirst().startsWith(list::kMissingMark));
}

TEST_F(ListFileCheckTest, FoldersTooLongToOpenAreCountedInTheSearchResult)
{
    files({"S/sea.jpg"});
    const DeepFolderChain chain(path("S"), 250, "sea.jpg");
    ASSERT_TRUE(chain.made());
    startWithList({"TN " + path("sea.jpg")});
    check([&](tools::Form5 &) {
        click("Command5");
        searchIn(path("S"), true);
        EXPECT_EQ(text("Label5"),
                  "このﾌｫﾙﾀﾞから 1 個のﾌｧｲﾙが見つかりました。全てのﾌｧｲﾙが見つかりました。"
                  "読めないﾌｫﾙﾀﾞやﾊﾟｽが長すぎるﾌｫﾙﾀﾞなど、開けない 1 "
                  "個のﾌｫﾙﾀﾞは検索しませんでした。");
        click("Command5");
        // Every folder that could be opened offered its file.
        EXPECT_EQ(lines(in<QListWidget>("List3")).size(), 1 + chain.openable().size());
        click("Command1");
    });
}

TEST_F(ListFileCheckTest, DroppingEveryCandidateLeavesNothingToApply)
{
    files({"S/sea.jpg"});
    startWithList({"TN " + path("sea.jpg")});
    check([&](tools::Form5 &w) {
        click("Command5");
        searchIn(path("S"), false);
        click("Command5");
        click("Command3");
        EXPECT_TRUE(lines(in<QListWidget>("List3")).isEmpty());
        // Back on page 2 there is no candidate left to go on with.
        click("Command2");
        EXPECT_FALSE(in<QPushButton>("Command5")->isEnabled());
        click("Command5");
        EXPECT_EQ(w.WizardPage(), 1);
        click("Command1");
    });
    EXPECT_TRUE(entries().constFirst().startsWith(list::kMissingMark));
}

TEST_F(ListFileCheckTest, CancelDuringASearchStopsItAndKeepsTheWizard)
{
    files({"S/sea.jpg", "S/a/sea.jpg", "S/b/sea.jpg"});
    startWithList({"TN " + path("sea.jpg")});
    check([&](tools::Form5 &w) {
        click("Command5");
        dialogs().setNextFileName(path("S"));
        click("ChooseFolder");
        // Pressed once the first folder is being searched.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, &w, [&] {
            if (!text("Label5").startsWith("フォルダを検索中...\n"))
                return;
            watch.stop();
            click("Command1");
        });
        watch.start();
        click("Command7");
        EXPECT_FALSE(watch.isActive());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.searching());
        EXPECT_TRUE(text("Label5").startsWith("検索を中止しました。\n"));
        click("Command5");
        // The root folder was searched before the stop.
        EXPECT_EQ(lines(in<QListWidget>("List3")), QStringList({path("S/sea.jpg")}));
        click("Command1");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(entries().constFirst().startsWith(list::kMissingMark));
}

TEST_F(ListFileCheckTest, OldShiftJisListIsRelinkedFromThePictureFolder)
{
    const QString pictures = QDir::homePath() + "/Pictures";
    files({pictures + "/wall/sea.jpg", pictures + "/2024/夏/海.JPG", pictures + "/Cat.bmp",
           pictures + "/.trash/gone.jpg"});
    writeFile(kListName,
              toCp932("Kaleidon\r\nTN C:\\WALL\\SEA.JPG\r\nCL C:\\写真\\夏\\海.jpg\r\n"
                      "SR D:\\PIC\\CAT.BMP\r\nTN C:\\WALL\\GONE.JPG\r\n"));
    startKaleidon();
    ASSERT_EQ(entries().size(), 4);

    check([&](tools::Form5 &) {
        EXPECT_EQ(text("Label1"), "次の 4 個のﾌｧｲﾙが見つかりませんでした。");
        click("Command5");
        EXPECT_EQ(in<list::DirListBox>("Dir1")->path(), pictures);
        click("Command7");
        EXPECT_EQ(text("Label5"),
                  "このﾌｫﾙﾀﾞから 3 個のﾌｧｲﾙが見つかりました。1 個のﾌｧｲﾙがまだ見つかっていません。");
        click("Command5");
        click("Command5");
        // The hidden folder's file was not searched: it stays missing; leave it.
        EXPECT_EQ(lines(in<QListWidget>("List1")),
                  QStringList({QString::fromUtf8("？ 全体 このまま  C:\\WALL\\GONE.JPG")}));
        in<QRadioButton>("Option3")->click();
        click("Command5");
    });
    EXPECT_EQ(savedEntries(),
              QStringList({"TN " + pictures + "/wall/sea.jpg",
                           "CL " + pictures + QString::fromUtf8("/2024/夏/海.JPG"),
                           "SR " + pictures + "/Cat.bmp", "TN C:\\WALL\\GONE.JPG"}));
}

} // namespace
