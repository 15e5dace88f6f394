#include "core/main_state.h"
#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "shell/busy_indicator.h"
#include "support/cp932.h"
#include "support/selected_rows.h"
#include "support/test_environment.h"
#include "window/form1_controls.h"
#include "window/subsystem_controls.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <unistd.h>

namespace {

using list::WallpaperListModel;
using testing_support::selectedRows;
using testing_support::toCp932;

QByteArray crlfFile(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The main window's controls that the list file code touches.
class ListFileTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        dialogs_.setScripted(true);
        form_ = std::make_unique<QMainWindow>();
        auto *central = new QWidget(form_.get());
        form_->setCentralWidget(central);
        c_.Form1 = form_.get();
        c_.dialogs = &dialogs_;
        c_.List1 = new QListView(central);
        c_.listModel = new WallpaperListModel(c_.List1);
        c_.List1->setModel(c_.listModel);
        c_.listSelection = c_.List1->selectionModel();
        auto *modes = new QWidget(central);
        auto *rotations = new QWidget(central);
        for (std::size_t i = 0; i < c_.Option1.size(); ++i) {
            c_.Option1[i] = new QRadioButton(modes);
            c_.Option1[i]->setObjectName(QString("Option1(%1)").arg(i));
        }
        for (std::size_t i = 0; i < c_.Option3.size(); ++i) {
            c_.Option3[i] = new QRadioButton(rotations);
            c_.Option3[i]->setObjectName(QString("Option3(%1)").arg(i));
        }
        for (std::size_t i = 0; i < c_.ListFileArray.size(); ++i) {
            c_.ListFileArray[i] = new QAction(form_.get());
            c_.mnuListFileArray[i] = new QAction(form_.get());
            c_.ListFileArray[i]->setCheckable(true);
            c_.mnuListFileArray[i]->setCheckable(true);
        }
        c_.mnuCommand2 = new QAction(form_.get());
        c_.mnuTrayHighfun4 = new QAction(form_.get());
        c_.mnuRemoveItemButton = new QAction(form_.get());
        c_.Label2 = new QLabel(central);
        c_.Image2 = new QFrame(central);
        c_.Shape2 = new QWidget(central);
        state_.ProgressWidth = 2175;
        state_.ProgressHeight = 255;
        state_.RemoveMenuShown = true;
        busy_ = std::make_unique<shell::BusyIndicator>(state_, window::busyControls(c_));
        removeMenu_ = std::make_unique<shell::RemoveMenu>(state_, window::removeMenuEntries(c_));
        file_ = std::make_unique<list::ListFile>(state_, window::listFileControls(c_), *busy_,
                                                 *removeMenu_);
    }

    void TearDown() override
    {
        EXPECT_TRUE(dialogs_.unanswered().isEmpty())
                << dialogs_.unanswered().join("; ").toStdString();
        EXPECT_TRUE(dialogs_.unusedAnswers().isEmpty())
                << dialogs_.unusedAnswers().join("; ").toStdString();
        KaleidonTest::TearDown();
    }

    WallpaperListModel &model() { return *c_.listModel; }
    const QList<platform::Dialogs::Box> &boxes() const { return dialogs_.shown(); }

    platform::Dialogs dialogs_;
    std::unique_ptr<QMainWindow> form_;
    window::Form1Controls c_;
    core::MainState state_;
    std::unique_ptr<shell::BusyIndicator> busy_;
    std::unique_ptr<shell::RemoveMenu> removeMenu_;
    std::unique_ptr<list::ListFile> file_;
};

const QStringList kEntries = {
        "　 全体 このまま  /pics/a.jpg",
        "☆ 中央 右まわり  /pics/壁紙 b.png",
        "　 指定 左まわり  /pics/c～d.bmp",
        "☆ 全体 左まわり  /pics/e.gif",
};

TEST_F(ListFileTest, WrittenListReadsBackUnmarkedAndRewritesIdentically)
{
    model().append(kEntries);
    const QString first = path("first.txt");
    ASSERT_TRUE(file_->ListOutput(first));
    EXPECT_EQ(readFile(first),
              crlfFile(list::listFileHeader()
                       + QStringList{"TN /pics/a.jpg", "CR /pics/壁紙 b.png", "SL /pics/c～d.bmp",
                                     "TL /pics/e.gif"}));

    model().clear();
    file_->ListInput(first);
    EXPECT_TRUE(boxes().isEmpty());
    QStringList unmarked;
    for (const QString &entry : kEntries)
        unmarked.append(QString(list::kUnmarked) + entry.mid(1));
    EXPECT_EQ(model().texts(), unmarked);
    EXPECT_EQ(state_.ListFilePath, first);

    const QString second = path("second.txt");
    ASSERT_TRUE(file_->ListOutput(second));
    EXPECT_EQ(readFile(second), readFile(first));
}

// Fit and fill are written as "F" and "Z" and read back as the same entries.
TEST_F(ListFileTest, FitAndFillLettersRoundTrip)
{
    const QStringList entries = {
            "　 枠内 このまま  /pics/a.jpg",
            "　 一面 右まわり  /pics/壁紙 b.png",
            "　 中央 左まわり  /pics/c.bmp",
    };
    model().append(entries);
    const QString first = path("first.txt");
    ASSERT_TRUE(file_->ListOutput(first));
    EXPECT_EQ(readFile(first),
              crlfFile(list::listFileHeader()
                       + QStringList{"FN /pics/a.jpg", "ZR /pics/壁紙 b.png", "CL /pics/c.bmp"}));
    model().clear();
    file_->ListInput(first);
    EXPECT_EQ(model().texts(), entries);
}

// A list file as the three-mode program wrote it reads exactly as it always did, and
// is written back byte for byte.
TEST_F(ListFileTest, AnOlderListReadsAsBefore)
{
    const QByteArray older = crlfFile(
            list::listFileHeader()
            + QStringList{"TN /pics/a.jpg", "CR /pics/b.png", "SL /pics/c.bmp", "SN /pics/d.gif"});
    const QString file = writeFile("older.txt", older);
    file_->ListInput(file);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(model().texts(),
              QStringList({"　 全体 このまま  /pics/a.jpg", "　 中央 右まわり  /pics/b.png",
                           "　 指定 左まわり  /pics/c.bmp", "　 指定 このまま  /pics/d.gif"}));
    ASSERT_TRUE(file_->ListOutput(path("again.txt")));
    EXPECT_EQ(readFile(path("again.txt")), older);
}

TEST_F(ListFileTest, EveryEntryStarredReadsBackUnmarked)
{
    QStringList starred;
    for (const QString &entry : kEntries)
        starred.append(QString(list::kStarMark) + entry.mid(1));
    model().append(starred);
    ASSERT_TRUE(file_->ListOutput(path("stars.txt")));
    model().clear();
    file_->ListInput(path("stars.txt"));
    ASSERT_EQ(model().rowCount(), kEntries.size());
    for (const QString &entry : model().texts())
        EXPECT_FALSE(list::isMarked(entry)) << entry.toStdString();
}

TEST_F(ListFileTest, EmptyListIsTheHeaderOnly)
{
    const QString target = path("empty.txt");
    ASSERT_TRUE(file_->ListOutput(target));
    const QByteArray expected
            = QString("Kaleidon\r\n"
                      "; ２行目以降は行頭にセミコロンがある行はコメントとして読み飛ばされます。\r\n"
                      "; ~~~~~~~~~~  ~~~~\r\n"
                      "; 空白行も読み飛ばされます。\r\n"
                      ";\r\n"
                      ";\r\n"
                      "; このﾌｧｲﾙのフォーマットは次のようになっております。\r\n"
                      "; \r\n"
                      "; [０個以上の半角・全角スペース] CN [半角スペース1個(必須)]"
                      "[画像ファイル名] [０個以上の半角・全角スペース]\r\n"
                      ";                                │\r\n"
                      ";         Center:中央に表示  ─┬┴┬─ このまま:None\r\n"
                      ";          Tail :並べて表示  ─┤  ├─ 左まわり:Left\r\n"
                      ";        aSsign :指定位置に表示┘  └─ 右まわり:Right\r\n"
                      "; \r\n"
                      "\r\n")
                      .toUtf8();
    EXPECT_EQ(readFile(target), expected);
    EXPECT_FALSE(readFile(target).startsWith("\xEF\xBB\xBF"));

    file_->ListInput(target);
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(state_.ListFilePath, target);
}

TEST_F(ListFileTest, WrongFirstLineAsksAndYesReadsTheRest)
{
    for (const QByteArray &magic :
         {QByteArray("kaleidon"), QByteArray("Kaleidon "), QByteArray("")}) {
        model().clear();
        const QString target
                = writeFile("other.txt", magic + "\r\nTN /pics/a.jpg\r\nCL /b.png\r\n");
        dialogs_.clearRecords();
        dialogs_.setNextAnswer(QMessageBox::Yes);
        file_->ListInput(target);
        ASSERT_EQ(boxes().size(), 1) << magic.constData();
        const platform::Dialogs::Box &box = boxes().front();
        EXPECT_EQ(box.title, QString("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー"));
        EXPECT_EQ(box.text,
                  target + "\r\r"
                          + QString("このﾌｧｲﾙは Kaleidon の壁紙ﾌｧｲﾙではないかも知れません。"
                                    "読み込みを続けますか？"));
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(model().texts(),
                  QStringList({"　 全体 このまま  /pics/a.jpg", "　 中央 左まわり  /b.png"}));
        EXPECT_EQ(state_.ListFilePath, target);
    }
}

TEST_F(ListFileTest, WrongFirstLineAnsweredNoReadsNothingAndForgetsTheFile)
{
    model().append({"　 全体 このまま  /kept.jpg"});
    c_.ListFileArray[3]->setText(path("old.txt"));
    c_.ListFileArray[3]->setChecked(true);
    c_.mnuListFileArray[3]->setChecked(true);
    state_.ListFilePath = path("old.txt");
    const QString target = writeFile("other.txt", "Kaleidon?\r\nTN /pics/a.jpg\r\n");

    dialogs_.setNextAnswer(QMessageBox::No);
    file_->ListInput(target);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front().title, QString("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー"));
    EXPECT_EQ(model().texts(), QStringList{"　 全体 このまま  /kept.jpg"});
    EXPECT_EQ(state_.ListFilePath, QString());
    EXPECT_FALSE(c_.ListFileArray[3]->isChecked());
    EXPECT_FALSE(c_.mnuListFileArray[3]->isChecked());
    EXPECT_FALSE(state_.Busy);
    EXPECT_EQ(state_.PointerDepth, 0);
}

TEST_F(ListFileTest, ReadingAppendsAfterExistingItemsAndKeepsTheirSelection)
{
    model().append({"☆ 全体 このまま  /one.jpg", "　 中央 このまま  /two.jpg"});
    c_.listSelection->select(model().index(1), QItemSelectionModel::Select);
    state_.SelFirst = 3;
    const QString target = writeFile(
            "more.txt", crlfFile({"Kaleidon", "TN /three.jpg", "CR /four.jpg", "SN /five.jpg"}));

    int insertions = 0;
    QObject::connect(&model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    file_->ListInput(target);
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(model().rowCount(), 5);
    EXPECT_EQ(model().text(0), QString("☆ 全体 このまま  /one.jpg"));
    EXPECT_EQ(model().text(2), QString("　 全体 このまま  /three.jpg"));
    EXPECT_EQ(model().text(4), QString("　 指定 このまま  /five.jpg"));
    EXPECT_EQ(selectedRows(*c_.listSelection), QList<int>({1, 3}));
    EXPECT_EQ(c_.listSelection->currentIndex().row(), 3);
    EXPECT_EQ(state_.SelFirst, 3);
}

TEST_F(ListFileTest, SelFirstOutsideTheListBecomesZero)
{
    for (int16_t selFirst : {int16_t(7), int16_t(-1)}) {
        model().clear();
        state_.SelFirst = selFirst;
        file_->ListInput(writeFile("l.txt", crlfFile({"Kaleidon", "TN /a.jpg", "TN /b.jpg"})));
        EXPECT_EQ(state_.SelFirst, 0);
        EXPECT_EQ(selectedRows(*c_.listSelection), QList<int>({0}));
    }
}

TEST_F(ListFileTest, ReadsLegacyShiftJisAndLfOnlyFiles)
{
    const QString sjis = writeFile("sjis.txt",
                                   toCp932("Kaleidon\r\n; コメント\r\nTN /ピクチャ/壁紙～１.jpg\r\n"
                                           "　CR /写真/夏 －海.bmp　 \r\n"));
    file_->ListInput(sjis);
    EXPECT_EQ(model().texts(),
              QStringList({"　 全体 このまま  /ピクチャ/壁紙～１.jpg",
                           "　 中央 右まわり  /写真/夏 －海.bmp"}));

    model().clear();
    const QString lf = writeFile("lf.txt", "Kaleidon\nTN /a.jpg\n\nSL /b c.jpg\n");
    file_->ListInput(lf);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(model().texts(),
              QStringList({"　 全体 このまま  /a.jpg", "　 指定 左まわり  /b c.jpg"}));
}

TEST_F(ListFileTest, ZeroByteFileIsAnEmptyListWithoutAQuestion)
{
    const QString target = writeFile("zero.txt", QByteArray());
    file_->ListInput(target);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(state_.ListFilePath, target);
    EXPECT_FALSE(state_.Busy);
}

TEST_F(ListFileTest, MissingFileOrEmptyNameChangesNothing)
{
    state_.ListFilePath = "kept.txt";
    c_.mnuCommand2->setVisible(true);
    // A folder is refused with a message (text_file_kinds_test).
    for (const QString &name : {QString(), path("missing.txt")}) {
        file_->ListInput(name);
        EXPECT_EQ(state_.ListFilePath, QString("kept.txt"));
        EXPECT_TRUE(c_.mnuCommand2->isVisible());
        EXPECT_TRUE(state_.RemoveMenuShown);
        EXPECT_EQ(state_.PointerDepth, 0);
    }
}

TEST_F(ListFileTest, ReadingHidesTheRemoveEntriesAndTicksTheRecentList)
{
    const QString target = writeFile("tick.txt", crlfFile({"Kaleidon", "TN /a.jpg"}));
    c_.ListFileArray[0]->setText(path("other.txt"));
    c_.ListFileArray[0]->setChecked(true);
    c_.mnuListFileArray[0]->setChecked(true);
    c_.ListFileArray[2]->setText(target);
    c_.ListFileArray[5]->setText(target);
    for (QAction *action : {c_.mnuCommand2, c_.mnuTrayHighfun4, c_.mnuRemoveItemButton})
        action->setVisible(true);

    file_->ListInput(target);
    for (std::size_t i = 0; i < c_.ListFileArray.size(); ++i) {
        const bool ticked = i == 2 || i == 5;
        EXPECT_EQ(c_.ListFileArray[i]->isChecked(), ticked) << i;
        EXPECT_EQ(c_.mnuListFileArray[i]->isChecked(), ticked) << i;
    }
    for (QAction *action : {c_.mnuCommand2, c_.mnuTrayHighfun4, c_.mnuRemoveItemButton})
        EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(state_.RemoveMenuShown);

    // The writer ticks the file it has just written.
    c_.ListFileArray[7]->setText(path("copy.txt"));
    ASSERT_TRUE(file_->ListOutput(path("copy.txt")));
    for (std::size_t i = 0; i < c_.ListFileArray.size(); ++i)
        EXPECT_EQ(c_.mnuListFileArray[i]->isChecked(), i == 7) << i;
}

TEST_F(ListFileTest, LargeFileStopsAtTheLimitAndSaysSoOnce)
{
    // Long paths make the file larger than 32767 x 128 bytes: the progress total is 32-bit.
    const QString padding(120, 'x');
    QStringList lines{"Kaleidon"};
    for (int i = 0; i < WallpaperListModel::kMaxEntries + 5; ++i)
        lines.append(QString("TN /%1/%2.jpg").arg(padding).arg(i));
    const QString target = writeFile("big.txt", crlfFile(lines));
    const qint64 size = QFile(target).size();
    ASSERT_GT(size, 32767 * 128);

    dialogs_.setNextAnswer(QMessageBox::Ok);
    file_->ListInput(target);
    ASSERT_EQ(model().rowCount(), WallpaperListModel::kMaxEntries);
    EXPECT_EQ(list::entryPath(model().text(WallpaperListModel::kMaxEntries - 1)),
              QString("/%1/%2.jpg").arg(padding).arg(WallpaperListModel::kMaxEntries - 1));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front().icon, QMessageBox::Warning);
    EXPECT_EQ(boxes().front().title, QString("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー"));
    EXPECT_EQ(boxes().front().text,
              target
                      + "\n\n壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                        "このﾌｧｲﾙからは最初の 32767 個だけを読み込みました。");
    EXPECT_EQ(boxes().front().buttons, QMessageBox::Ok);
    EXPECT_EQ(state_.ProgressTotal, qRound64(size / 128.0 + 1));
    EXPECT_GT(state_.ProgressTotal, 32767);
    EXPECT_EQ(state_.ListFilePath, target);
    EXPECT_FALSE(state_.Busy);
}

TEST_F(ListFileTest, NearlyFullListTakesWhatFits)
{
    QStringList existing;
    for (int i = 0; i < WallpaperListModel::kMaxEntries - 2; ++i)
        existing.append(QString("　 全体 このまま  /%1.jpg").arg(i));
    model().append(existing);
    dialogs_.setNextAnswer(QMessageBox::Ok);
    const QString few
            = writeFile("few.txt", crlfFile({"Kaleidon", "TN /x.jpg", "TN /y.jpg", "TN /z.jpg"}));
    file_->ListInput(few);
    EXPECT_EQ(model().rowCount(), WallpaperListModel::kMaxEntries);
    EXPECT_EQ(model().text(WallpaperListModel::kMaxEntries - 1),
              QString("　 全体 このまま  /y.jpg"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front().text,
              few
                      + "\n\n壁紙ﾘｽﾄに入れられるのは 32767 個までです。"
                        "このﾌｧｲﾙからは最初の 2 個だけを読み込みました。");

    // Exactly filling the list is not a truncation.
    model().remove(0);
    dialogs_.clearRecords();
    file_->ListInput(writeFile("one.txt", crlfFile({"Kaleidon", "TN /w.jpg"})));
    EXPECT_EQ(model().rowCount(), WallpaperListModel::kMaxEntries);
    EXPECT_TRUE(boxes().isEmpty());
}

// Drops root's right to write anywhere for the life of the object, so a folder's
// permissions mean what they say.
class UnprivilegedScope
{
public:
    UnprivilegedScope()
    {
        if (geteuid() == 0)
            dropped_ = seteuid(65534) == 0;
    }
    ~UnprivilegedScope()
    {
        if (dropped_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

private:
    bool dropped_ = false;
};

TEST_F(ListFileTest, FailedWriteKeepsTheOldFileAndTellsTheUser)
{
    QDir(workDir()).mkdir("locked");
    const QString target = path("locked/list.txt");
    const QByteArray old = crlfFile({"Kaleidon", "TN /old.jpg"});
    writeFile("locked/list.txt", old);
    // The test folders must be passable for the unprivileged user.
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const auto passable = readable | QFileDevice::WriteOwner;
    QFile::setPermissions(QFileInfo(workDir()).absolutePath(), passable);
    QFile::setPermissions(workDir(), passable);
    QFile::setPermissions(path("locked"), readable);
    model().append(kEntries);
    c_.ListFileArray[1]->setText(target);

    dialogs_.setNextAnswer(QMessageBox::Ok);
    bool written = true;
    {
        UnprivilegedScope scope;
        written = file_->ListOutput(target);
    }
    QFile::setPermissions(path("locked"), passable);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
    EXPECT_EQ(model().texts(), kEntries);
    EXPECT_FALSE(c_.ListFileArray[1]->isChecked());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front().title, QString("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    EXPECT_TRUE(boxes().front().text.contains(target));
    EXPECT_TRUE(boxes().front().text.contains("保存できませんでした"));
    EXPECT_TRUE(boxes().front().text.contains("権限")) << boxes().front().text.toStdString();
}

TEST_F(ListFileTest, UnreadableFileIsReportedAndChangesNothing)
{
    const QString target = writeFile("secret.txt", crlfFile({"Kaleidon", "TN /a.jpg"}));
    QFile::setPermissions(target, QFileDevice::WriteOwner);
    const auto passable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOther;
    QFile::setPermissions(QFileInfo(workDir()).absolutePath(), passable);
    QFile::setPermissions(workDir(), passable);
    state_.ListFilePath = "kept.txt";

    dialogs_.setNextAnswer(QMessageBox::Ok);
    {
        UnprivilegedScope scope;
        file_->ListInput(target);
    }
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(state_.ListFilePath, QString("kept.txt"));
    EXPECT_FALSE(state_.Busy);
    EXPECT_EQ(state_.PointerDepth, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front().title, QString("Kaleidon - 壁紙ﾘｽﾄ読み込みエラー"));
    EXPECT_TRUE(boxes().front().text.contains(target));
}

TEST_F(ListFileTest, SavingUnderAnEmptyNameFailsWithAMessage)
{
    model().append(kEntries);
    dialogs_.setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(file_->ListOutput(QString()));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front().title, QString("Kaleidon - 壁紙ﾘｽﾄ保存エラー"));
    EXPECT_TRUE(boxes().front().text.contains("保存できませんでした"));
    EXPECT_EQ(model().texts(), kEntries);
}

TEST_F(ListFileTest, GetListEntrySetsModeRotationAndButtons)
{
    struct Case
    {
        QString entry;
        QString mode;
        int modeButton;
        QString rotation;
        int rotationButton;
    };
    const Case cases[] = {
            {"　 指定 このまま  /s.jpg", "CENTER", 2, "N", 0},
            {"☆ 全体 右まわり  /t.jpg", "TILE", 0, "R", 2},
            {"　 中央 左まわり  /c.jpg", "CENTER", 1, "L", 1},
            {"　 枠内 このまま  /f.jpg", "FIT", 3, "N", 0},
            {"☆ 一面 左まわり  /z.jpg", "FILL", 4, "L", 1},
    };
    QList<bool> busyDuringToggle;
    for (QRadioButton *button : c_.Option1)
        QObject::connect(button, &QRadioButton::toggled, [&](bool on) {
            if (on)
                busyDuringToggle.append(state_.Busy);
        });
    for (QRadioButton *button : c_.Option3)
        QObject::connect(button, &QRadioButton::toggled, [&](bool on) {
            if (on)
                busyDuringToggle.append(state_.Busy);
        });
    for (const Case &c : cases)
        model().append({c.entry});

    for (int16_t i = 0; i < static_cast<int16_t>(std::size(cases)); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(file_->GetListEntry(i), list::entryPath(c.entry));
        EXPECT_EQ(state_.CurrentMode, c.mode);
        EXPECT_EQ(state_.CurrentRotation, c.rotation);
        EXPECT_TRUE(c_.Option1[c.modeButton]->isChecked()) << i;
        EXPECT_TRUE(c_.Option3[c.rotationButton]->isChecked()) << i;
        EXPECT_FALSE(state_.Busy);
    }
    EXPECT_FALSE(busyDuringToggle.isEmpty());
    EXPECT_FALSE(busyDuringToggle.contains(false));

    // Outside the list: no path, Busy left for the caller to clear.
    state_.CurrentMode = "TILE";
    EXPECT_EQ(file_->GetListEntry(5), QString());
    EXPECT_TRUE(state_.Busy);
    EXPECT_EQ(state_.CurrentMode, QString("TILE"));
}

} // namespace
