// The entries that remove the current picture from the list, shown and hidden together.
#include "core/main_state.h"
#include "shell/remove_menu.h"
#include "support/test_environment.h"

#include <QAction>

namespace {

class RemoveMenu : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        command2_.setText(QStringLiteral("この絵をﾘｽﾄからはずす"));
    }

    void setAllVisible(bool visible)
    {
        for (QAction *a : {&command2_, &separator_, &button_})
            a->setVisible(visible);
        state_.RemoveMenuShown = visible;
    }

    QAction command2_;
    QAction separator_;
    QAction button_;
    core::MainState state_;
    shell::RemoveMenu menu_{state_, {&command2_, &separator_, &button_}};
};

TEST_F(RemoveMenu, ANameShowsTheTrayEntryWithItsSeparator)
{
    // The menu bar's entry is left as it is: it follows the flag on its own press.
    for (const bool buttonVisible : {false, true}) {
        setAllVisible(false);
        button_.setVisible(buttonVisible);
        menu_.SetRemoveMenu(QStringLiteral("海.jpg"));
        EXPECT_EQ(command2_.text(), QStringLiteral("海.jpgをﾘｽﾄからはずす"));
        EXPECT_TRUE(command2_.isVisible());
        EXPECT_TRUE(separator_.isVisible());
        EXPECT_EQ(button_.isVisible(), buttonVisible);
        EXPECT_TRUE(state_.RemoveMenuShown);
    }
}

TEST_F(RemoveMenu, NoNameHidesAllThreeAndKeepsTheCaption)
{
    setAllVisible(true);
    command2_.setText(QStringLiteral("a.pngをﾘｽﾄからはずす"));
    menu_.SetRemoveMenu(std::nullopt);
    for (QAction *a : {&command2_, &separator_, &button_})
        EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(state_.RemoveMenuShown);
    EXPECT_EQ(command2_.text(), QStringLiteral("a.pngをﾘｽﾄからはずす"));
}

} // namespace
