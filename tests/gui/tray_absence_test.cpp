// No notification area (the offscreen platform has none): the icon window that stands in
// says what it is and what its clicks do, and the first such start says on the status
// line how to reach Kaleidon; later starts do not.
#include "platform/registry_store.h"
#include "platform/tray_fallback_window.h"
#include "platform/tray_icon.h"
#include "shell/tray_absence.h"
#include "support/form1_fixture.h"
#include "support/registry_keys.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

namespace {

using namespace testing_support;

class TrayAbsenceTest : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        setRegistryValue(kPlatformKey, QStringLiteral("TrayAbsenceNoticeGiven"), QString());
    }

    static platform::TrayFallbackWindow *iconWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *icon = qobject_cast<platform::TrayFallbackWindow *>(w))
                return icon;
        return nullptr;
    }
};

TEST_F(TrayAbsenceTest, TheIconWindowSaysWhatItIsAndWhatItsClicksDo)
{
    startKaleidon();
    ASSERT_TRUE(form().trayIcon().usesFallbackWindow());
    const platform::TrayFallbackWindow *icon = iconWindow();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(),
              QStringLiteral("Kaleidon ver1.65\n"
                             "壁紙チェンジャー\n"
                             "左クリック: 次の壁紙\n"
                             "右クリック: メニュー\n"
                             "右ダブルクリック: ウィンドウを開く"));
    EXPECT_EQ(icon->accessibleName(), QStringLiteral("Kaleidon ver1.65"));
    EXPECT_EQ(icon->accessibleDescription(), shell::trayFallbackHelp());
}

TEST_F(TrayAbsenceTest, OnlyTheFirstStartWithoutATraySaysHowToReachKaleidon)
{
    startKaleidon();
    const QString notice = controls().Label2->text();
    EXPECT_TRUE(notice.contains(QStringLiteral("「プロパティ」"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("kaleidon --show"))) << notice.toStdString();
    EXPECT_EQ(controls().Label2->accessibleDescription(), notice);
    EXPECT_EQ(registryValue(kPlatformKey, QStringLiteral("TrayAbsenceNoticeGiven")),
              QStringLiteral("1"));

    startKaleidon();
    EXPECT_EQ(controls().Label2->text().trimmed(), QString());
}

TEST_F(TrayAbsenceTest, ARegistryThatCannotKeepItGivesTheNoticeNever)
{
    // The registry file's place is a folder: nothing can be written there.
    const QString folder = path(QStringLiteral("registry"));
    ASSERT_TRUE(QDir().mkpath(folder));
    platform::RegistryStore unwritable(folder);
    EXPECT_FALSE(shell::takeTrayAbsenceNotice(unwritable));
    platform::RegistryStore store(path(QStringLiteral("user.reg")));
    EXPECT_TRUE(shell::takeTrayAbsenceNotice(store));
    EXPECT_FALSE(shell::takeTrayAbsenceNotice(store));
}

} // namespace
