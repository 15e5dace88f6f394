// The menu "ﾍﾙﾌﾟ": the help window with its contents and topic finder, the version
// dialog, and Qt's standard texts in Japanese.
#include "core/module1.h"
#include "platform/help_window.h"
#include "platform/system_language.h"
#include "shell/caption_fit.h"
#include "shell/tray_handler.h"
#include "shell/version_dialog.h"
#include "support/form1_fixture.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

using testing_support::Form1Test;

QString helpFile()
{
    return testing_support::binDir() + QStringLiteral("/Kaleidon.HLP");
}

struct LaunchCase
{
    const char *name;
    int16_t launches; // -1: no counter file
    const char *launchLine;
    const char *thanks;
};

void PrintTo(const LaunchCase &c, std::ostream *out)
{
    *out << c.name;
}

class VersionDialogTest : public Form1Test, public ::testing::WithParamInterface<LaunchCase>
{
};

TEST_P(VersionDialogTest, ShowsVersionBuildsAndLaunches)
{
    const LaunchCase &c = GetParam();
    if (c.launches >= 0)
        core::WriteCount(path(QStringLiteral("Kaleidon_LoadCount.txt")), c.launches);
    shell::Form2 dialog(workDir() + u'/');
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報 - Kaleidon"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Kaleidon"));
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("Version 1.65"));
    EXPECT_EQ(dialog.Label4->text(), QStringLiteral("(1650回目のコンパイル)"));
    EXPECT_EQ(dialog.Label5->text(), QStringLiteral("製作 :"));
    EXPECT_EQ(dialog.Label2->text(), QString::fromUtf8(c.launchLine));
    EXPECT_EQ(dialog.Label7->text(), QString::fromUtf8(c.thanks));
}

const LaunchCase kLaunches[] = {
        {"NoCounterFile", -1, "0回目の起動", "ご使用ありがとうございます"},
        {"FirstLaunch", 1, "1回目の起動", "ご使用ありがとうございます"},
        {"Launch99", 99, "99回目の起動", "ご使用ありがとうございます"},
        {"Launch100", 100, "100回目の起動", "ご愛用ありがとうございます ＼(^o^)／"},
        {"Largest", 32767, "32767回目の起動", "ご愛用ありがとうございます ＼(^o^)／"},
};

INSTANTIATE_TEST_SUITE_P(Counts, VersionDialogTest, ::testing::ValuesIn(kLaunches),
                         [](const ::testing::TestParamInfo<LaunchCase> &info) {
                             return std::string(info.param.name);
                         });

// The menu entry shows the dialog modally through the dialog seam, centred on the
// screen, every caption whole; Esc closes it like OK.
TEST_F(Form1Test, VersionEntryShowsTheDialog)
{
    startKaleidon();
    QString launches;
    QPoint centreOffset;
    QStringList cut;
    dialogs().setNextDialogAction([&](QDialog &d) {
        auto &form2 = dynamic_cast<shell::Form2 &>(d);
        launches = form2.Label2->text();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        centreOffset = d.pos() - (screen.bottomRight() - QPoint(d.width(), d.height())) / 2;
        if (!shell::captionWhole(*form2.Command1))
            cut << form2.Command1->text();
        for (QLabel *l : {form2.Label1, form2.Label2, form2.Label3, form2.Label4, form2.Label7})
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->width())
                cut << l->text();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
    });
    controls().mnuPrintVersion->trigger();
    EXPECT_EQ(launches, QStringLiteral("1回目の起動"));
    EXPECT_LE(std::abs(centreOffset.x()), 1);
    EXPECT_LE(std::abs(centreOffset.y()), 1);
    EXPECT_EQ(cut, QStringList());
    ASSERT_EQ(dialogs().unanswered(), QStringList());
}

class HelpTest : public Form1Test
{
protected:
    platform::HelpWindow help;
};

// Contents and the finder open the same window; words keep the topics that hold them
// all, and choosing one shows it.
TEST_F(HelpTest, ContentsAndFinder)
{
    ASSERT_TRUE(help.WinHelpA(nullptr, helpFile(), platform::HELP_CONTENTS));
    EXPECT_TRUE(help.isOpen());
    EXPECT_EQ(help.shownAnchor(), QString());
    const QStringList all = help.foundTopics();
    EXPECT_GT(all.size(), 15);
    EXPECT_TRUE(all.contains(QStringLiteral("タスクトレイのアイコン")));

    ASSERT_TRUE(help.WinHelpA(nullptr, helpFile(), platform::HELP_FINDER));
    auto *search = help.window()->findChild<QLineEdit *>(QStringLiteral("HelpSearch"));
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("ダブルクリック"));
    EXPECT_TRUE(help.foundTopics().contains(QStringLiteral("タスクトレイのアイコン")));
    EXPECT_LT(help.foundTopics().size(), all.size());
    search->setText(QStringLiteral("縮小　拡大"));
    ASSERT_EQ(help.foundTopics(), QStringList({QStringLiteral("縮小表示")}));
    help.showTopic(0);
    EXPECT_EQ(help.shownAnchor(), QStringLiteral("compact"));
    ASSERT_TRUE(help.WinHelpA(nullptr, helpFile(), platform::HELP_CONTENTS));
    EXPECT_EQ(help.shownAnchor(), QString());
    search->setText(QStringLiteral("存在しない言葉"));
    EXPECT_TRUE(help.foundTopics().isEmpty());

    help.WinHelpA(nullptr, helpFile(), platform::HELP_QUIT);
    EXPECT_FALSE(help.isOpen());
}

TEST_F(HelpTest, MissingFileIsRefused)
{
    EXPECT_FALSE(help.WinHelpA(nullptr, path(QStringLiteral("none.HLP")), platform::HELP_CONTENTS));
    EXPECT_FALSE(help.isOpen());
}

// The help says what works here for the tray, and names every command the window,
// its menus and the tray menu offer.
TEST_F(Form1Test, HelpExplainsEveryCommand)
{
    QFile file(helpFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    const QString help = document.toPlainText();
    EXPECT_TRUE(help.contains(
            QStringLiteral("「プロパティ」: ウィンドウを開きます。どの環境でも使えます。")));
    EXPECT_TRUE(help.contains(QStringLiteral("画面の右下に出る小さなアイコンのウィンドウだけ")));

    startKaleidon();
    // A caption as the help names it: without its key and its mnemonic.
    auto named = [](QString caption) {
        caption = shell::shownCaption(caption);
        caption.remove(QRegularExpression(QStringLiteral("\\([A-Za-z]+\\)$")));
        caption.remove(QRegularExpression(QStringLiteral(" \\(.*\\)$")));
        return caption.trimmed();
    };
    QStringList missing;
    for (const QAbstractButton *b : form().centralWidget()->findChildren<QAbstractButton *>())
        if (!b->text().isEmpty() && !help.contains(named(b->text())))
            missing << b->text();
    QList<QMenu *> menus = form().findChildren<QMenu *>();
    for (const QMenu *menu : menus)
        for (const QAction *a : menu->actions()) {
            const QString name = a->objectName();
            if (a->isSeparator() || a->text().isEmpty() || name.startsWith(u"mnuTimerSetting")
                || name.startsWith(u"mnuTrayTimerSetting") || name == u"mnuDisplay")
                continue;
            if (!help.contains(named(a->text())))
                missing << a->text();
        }
    for (const QAction *a : form().menuBar()->actions())
        if (!help.contains(named(a->text())))
            missing << a->text();
    EXPECT_EQ(missing, QStringList());
}

// Qt's own texts are Japanese: standard buttons and a text box's context menu.
TEST(SystemLanguage, StandardTextsAreJapanese)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kaleidon"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (const QAction *a : menu->actions())
        entries << a->text();
    EXPECT_TRUE(entries.join(u'|').contains(QStringLiteral("元に戻す")))
            << entries.join(u'|').toStdString();
}

} // namespace
