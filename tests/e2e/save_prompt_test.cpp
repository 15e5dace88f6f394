// Unsaved changes through the real window on a real X server, with real mouse and keys
// (xdotool): an entry deleted in the window, the window put away, "Kaleidonの終了"
// chosen in the tray menu, "はい(&Y)" clicked in the save prompt that the quit opens,
// and the next start finds the list as it was edited.
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/tray_icon.h"
#include "support/list_files_fixture.h"
#include "support/wait_for.h"
#include "support/x11_input.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;

class SavePromptE2eTest : public SchedulerFixture
{
protected:
    QPoint listRow(int row)
    {
        QListView *view = controls().List1;
        view->doItemsLayout();
        return view->viewport()->mapToGlobal(
                view->visualRect(controls().listModel->index(row)).center());
    }
};

TEST_F(SavePromptE2eTest, EditQuitFromTheTrayAnswerYesAndFindTheEdit)
{
    startWith(fakeListLines({"a", "b", "c"}), settings(false, QStringLiteral("5"), false));
    form().dialogs().setScripted(false);
    ASSERT_EQ(controls().listModel->rowCount(), 3);

    // Open the window from the tray and delete b with the Delete key.
    chooseFromTrayMenu(controls().mnuTray, controls().mnuSizeNormal);
    ASSERT_TRUE(waitFor([&] { return form().isVisible() && form().isActiveWindow(); }))
            << "the window did not open";
    clickAt(listRow(1));
    ASSERT_TRUE(waitFor([&] {
        const auto [first, last] = form().listSelection().selectedExtent();
        return state().ListHasFocus && first == 1 && last == 1;
    }));
    xdotool({QStringLiteral("key"), QStringLiteral("Delete")});
    ASSERT_TRUE(waitFor([&] { return controls().listModel->rowCount() == 2; }));
    ASSERT_TRUE(state().ListChanged);

    // "OK(&Q)" puts the window away; the tray icon answers again.
    clickAt(centreOf(controls().Command9));
    ASSERT_TRUE(waitFor([&] { return !form().isVisible(); }));

    // The save prompt, as the user finds it: its question on the screen, then a real
    // click on "はい(&Y)".
    QString question;
    bool windowOpen = false;
    bool trayIconThere = false;
    QTimer answerer;
    answerer.setInterval(50);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *prompt = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!prompt || prompt->objectName() != QStringLiteral("Form4") || !prompt->windowHandle()
            || !prompt->windowHandle()->isExposed())
            return;
        answerer.stop();
        question = prompt->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        windowOpen = form().isVisible();
        trayIconThere = form().trayIcon().isShown();
        auto *yes = prompt->findChild<QPushButton *>(QStringLiteral("Command1(0)"));
        ASSERT_EQ(yes->text(), QStringLiteral("はい(&Y)"));
        clickAt(centreOf(yes));
    });
    answerer.start();
    chooseFromTrayMenu(controls().mnuTray, controls().mnuEnd);
    ASSERT_TRUE(waitFor([&] { return !form().trayIcon().isShown(); })) << "did not quit";
    EXPECT_EQ(question,
              QStringLiteral("ﾘｽﾄの変更を ") + path(defaultListName())
                      + QStringLiteral(" に保存しますか？"));
    EXPECT_TRUE(windowOpen);
    EXPECT_TRUE(trayIconThere);

    // The next start reads the edited list.
    startKaleidon();
    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"a", "c"}));
    EXPECT_FALSE(state().ListChanged);
}

} // namespace
