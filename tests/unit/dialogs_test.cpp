#include "platform/dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

using platform::Dialogs;

class DialogsTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        dialogs_.setScripted(true);
        dialogs_.setBeforeModal([this] { events_ << QStringLiteral("before"); });
        dialogs_.setAfterModal([this] { events_ << QStringLiteral("after"); });
    }

    Dialogs dialogs_;
    QStringList events_;
};

TEST_F(DialogsTest, BoxesTakeQueuedAnswersInOrderAndAreRecorded)
{
    dialogs_.setNextAnswer(QMessageBox::No);
    dialogs_.setNextAnswer(QMessageBox::Ok);
    EXPECT_EQ(dialogs_.question(nullptr, "t1", "first\rline", QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes),
              QMessageBox::No);
    dialogs_.warning(nullptr, "t2", "second");

    ASSERT_EQ(dialogs_.shown().size(), 2);
    const Dialogs::Box &first = dialogs_.shown()[0];
    EXPECT_EQ(first.icon, QMessageBox::Question);
    EXPECT_EQ(first.title, QString("t1"));
    EXPECT_EQ(first.text, QString("first\rline"));
    EXPECT_EQ(first.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(first.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(first.answer, QMessageBox::No);
    const Dialogs::Box &second = dialogs_.shown()[1];
    EXPECT_EQ(second.icon, QMessageBox::Warning);
    EXPECT_EQ(second.buttons, QMessageBox::Ok);
    EXPECT_EQ(second.answer, QMessageBox::Ok);
    EXPECT_TRUE(dialogs_.unanswered().isEmpty());
    EXPECT_TRUE(dialogs_.unusedAnswers().isEmpty());
    EXPECT_EQ(events_, QStringList({"before", "after", "before", "after"}));
    // Nothing was put on the screen.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

TEST_F(DialogsTest, ABoxWithoutAnAnswerIsListedAndGetsItsDefault)
{
    EXPECT_EQ(dialogs_.message(nullptr, QMessageBox::NoIcon, "lost", "nobody asked",
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QMessageBox::No);
    ASSERT_EQ(dialogs_.unanswered().size(), 1);
    EXPECT_TRUE(dialogs_.unanswered()[0].contains("lost"));
    EXPECT_EQ(dialogs_.shown().size(), 1);

    dialogs_.setNextAnswer(QMessageBox::Yes);
    dialogs_.setNextFileName("/never.txt");
    EXPECT_EQ(dialogs_.unusedAnswers(), QStringList({"answer Yes", "file name \"/never.txt\""}));
    dialogs_.clearRecords();
    EXPECT_TRUE(dialogs_.shown().isEmpty());
    EXPECT_TRUE(dialogs_.unanswered().isEmpty());
}

TEST_F(DialogsTest, DefaultAnswerIsTheDefaultButtonElseTheLowestButton)
{
    struct Case
    {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
            {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes},
            {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No},
            {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::Yes},
            {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::Ok},
            {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok},
            {QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::No},
            // A default that is not on the box does not count.
            {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Ok},
            {QMessageBox::NoButton, QMessageBox::NoButton, QMessageBox::Ok},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Dialogs::defaultAnswer(c.buttons, c.defaultButton), c.answer)
                << c.buttons.toInt() << " " << c.defaultButton;
}

TEST_F(DialogsTest, FileDialogsTakeQueuedNamesAndRecordWhatWasAsked)
{
    dialogs_.setNextFileName("/a/list.txt");
    dialogs_.setNextFileName(QString());
    dialogs_.setNextFileName("/pictures/");
    EXPECT_EQ(dialogs_.openFileName(nullptr, "open", "/a", "*.txt"), QString("/a/list.txt"));
    EXPECT_EQ(dialogs_.saveFileName(nullptr, "save", "/b", "*.ini"), QString());
    EXPECT_EQ(dialogs_.folderName(nullptr, "folder", "/c"), QString("/pictures/"));
    // Nothing queued: cancelled, and listed.
    EXPECT_EQ(dialogs_.openFileName(nullptr, "extra", "/d", "*"), QString());

    ASSERT_EQ(dialogs_.fileRequests().size(), 4);
    const Dialogs::FileRequest &open = dialogs_.fileRequests()[0];
    EXPECT_EQ(open.caption, QString("open"));
    EXPECT_EQ(open.folder, QString("/a"));
    EXPECT_EQ(open.filter, QString("*.txt"));
    EXPECT_EQ(open.answer, QString("/a/list.txt"));
    EXPECT_EQ(dialogs_.fileRequests()[2].filter, QString());
    ASSERT_EQ(dialogs_.unanswered().size(), 1);
    EXPECT_TRUE(dialogs_.unanswered()[0].contains("extra"));
    EXPECT_EQ(events_.size(), 6);
}

TEST_F(DialogsTest, ExecRunsTheActionOnTheShownModalDialog)
{
    QDialog dialog;
    dialog.setWindowTitle("form");
    auto *edit = new QLineEdit(&dialog);
    bool shownModal = false;
    dialogs_.setNextDialogAction([&](QDialog &d) {
        shownModal = d.isVisible() && QApplication::activeModalWidget() == &d;
        edit->setText("typed");
        d.accept();
    });
    dialogs_.setNextDialogAction([](QDialog &d) { d.done(7); });
    dialogs_.setNextDialogAction([](QDialog &) {});

    EXPECT_EQ(dialogs_.exec(dialog), QDialog::Accepted);
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(edit->text(), QString("typed"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialogs_.exec(dialog), 7);
    EXPECT_TRUE(dialogs_.unanswered().isEmpty());

    // An action that leaves the dialog open is no answer.
    EXPECT_EQ(dialogs_.exec(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(dialogs_.unanswered().size(), 1);
    EXPECT_TRUE(dialogs_.unanswered()[0].contains("form"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Nothing queued: rejected without being shown.
    EXPECT_EQ(dialogs_.exec(dialog), QDialog::Rejected);
    EXPECT_EQ(dialogs_.unanswered().size(), 2);
    EXPECT_EQ(events_.size(), 6);
}

TEST_F(DialogsTest, UnattendedShowsNothingAndReportsEachBox)
{
    QStringList statusLines;
    dialogs_.setStatusLine([&](const QString &line) { statusLines << line; });
    dialogs_.setUnattended(true);
    dialogs_.setNextAnswer(QMessageBox::No);

    testing::internal::CaptureStderr();
    EXPECT_EQ(dialogs_.question(nullptr, "Kaleidon - 設定", "one\rtwo\r\nthree",
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::Yes);
    dialogs_.warning(nullptr, "title", "text");
    EXPECT_EQ(dialogs_.saveFileName(nullptr, "save", "/", "*"), QString());
    QDialog dialog;
    dialogs_.setNextDialogAction([](QDialog &d) { d.accept(); });
    EXPECT_EQ(dialogs_.exec(dialog), QDialog::Rejected);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(QString::fromLocal8Bit(err.c_str()).split('\n').mid(0, 2),
              QStringList({"Kaleidon - 設定: one two three", "title: text"}));
    EXPECT_EQ(statusLines.mid(0, 2),
              QStringList({"Kaleidon - 設定: one two three", "title: text"}));
    ASSERT_EQ(dialogs_.shown().size(), 2);
    EXPECT_EQ(dialogs_.shown()[1].answer, QMessageBox::Ok);
    // No user, no modal hooks, and the test's answers stay queued.
    EXPECT_TRUE(events_.isEmpty());
    EXPECT_TRUE(dialogs_.unanswered().isEmpty());
    EXPECT_EQ(dialogs_.unusedAnswers().size(), 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogsTest, QueuedAnswersNeverWaitForAUserEvenUnscripted)
{
    Dialogs dialogs;
    dialogs.setNextAnswer(QMessageBox::Cancel);
    dialogs.setNextFileName("/x");
    EXPECT_EQ(dialogs.message(nullptr, QMessageBox::Information, "t", "x",
                              QMessageBox::Ok | QMessageBox::Cancel),
              QMessageBox::Cancel);
    EXPECT_EQ(dialogs.folderName(nullptr, "c", "/"), QString("/x"));
    // Records are kept only for a scripted seam.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace

namespace {

// A question that must be answered asks whether anybody can answer before it asks again.
TEST(DialogsAnswerTest, NextDialogIsAnsweredOnlyWhenSomebodyCan)
{
    Dialogs dialogs;
    EXPECT_TRUE(dialogs.answersNextDialog()) << "a user";
    dialogs.setScripted(true);
    EXPECT_FALSE(dialogs.answersNextDialog()) << "a test with nothing queued";
    dialogs.setNextDialogAction([](QDialog &d) { d.accept(); });
    EXPECT_TRUE(dialogs.answersNextDialog());
    dialogs.setUnattended(true);
    EXPECT_TRUE(dialogs.unattended());
    EXPECT_FALSE(dialogs.answersNextDialog()) << "a quit by a termination signal";
    dialogs.setUnattended(false);
    QDialog dialog;
    dialogs.exec(dialog);
    EXPECT_FALSE(dialogs.answersNextDialog()) << "the queued action was used";
}

} // namespace
