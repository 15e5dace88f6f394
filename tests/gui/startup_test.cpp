#include "list/wallpaper_list_model.h"
#include "support/form1_fixture.h"

#include <QAction>
#include <QFile>

namespace {

using testing_support::Form1Test;

TEST_F(Form1Test, FirstStartInAnEmptyFolder)
{
    startKaleidon();
    EXPECT_EQ(readFile(path(QStringLiteral("Kaleidon_LoadCount.txt"))), QByteArray("1\r\n"));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon Kaleidon壁紙ﾘｽﾄ.txt"));
    EXPECT_EQ(controls().listModel->rowCount(), 0);
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(controls().mnuCommand2->isVisible());
}

} // namespace
