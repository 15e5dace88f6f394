// What a screen reader hears of the labels that tell something, read on the real
// accessibility bus (AT-SPI, tests/support/accessibility_bus) while this process runs the
// window: the status line and the missing-file wizard's counts and search status keep
// their names and tell their texts as their descriptions, announcing every change.
#include "core/status_help_id.h"
#include "shell/status_help.h"
#include "support/accessibility_bus.h"
#include "support/form1_fixture.h"
#include "support/qstring_printer.h"
#include "tools/form5.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace testing_support;

const QString kListName = QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");

class AccessibilityBusTest : public Form1Test
{
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        ASSERT_TRUE(bus_.start()) << "no accessibility bus: run inside accessibility_session.sh";
    }

    // Starts the program and opens its window as the tray's "open" command does.
    void openWindow()
    {
        startKaleidon();
        controls().mnuSizeNormal->trigger();
        QApplication::processEvents();
    }

    // The one object of this application with that accessible name.
    AccessibleObject named(const QString &name)
    {
        const std::optional<AccessibleObject> app = bus_.application();
        EXPECT_TRUE(app.has_value());
        const QList<AccessibleObject> found
                = app ? bus_.findByName(*app, name) : QList<AccessibleObject>();
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }

    AccessibilityBus bus_;
};

TEST_F(AccessibilityBusTest, StatusLineTellsItsText)
{
    openWindow();
    const AccessibleObject line = named(QStringLiteral("ステータス"));
    EXPECT_EQ(bus_.roleName(line), QStringLiteral("label"));

    bus_.clearChanges();
    controls().Check2->setChecked(true);
    form().statusHelp().message(core::StatusHelpId::StartChange);
    const QString text = controls().Label2->text();
    ASSERT_TRUE(text.startsWith(QStringLiteral("起動時に壁紙を変更するかどうか")));
    EXPECT_TRUE(bus_.waitForChange(line, QStringLiteral("accessible-description")));
    EXPECT_EQ(bus_.description(line), text);
    EXPECT_EQ(bus_.name(line), QStringLiteral("ステータス"));

    // The next text replaces it.
    bus_.clearChanges();
    form().statusHelp().message(core::StatusHelpId::Blank);
    EXPECT_TRUE(bus_.waitForChange(line, QStringLiteral("accessible-description")));
    EXPECT_EQ(bus_.description(line), controls().Label2->text());
}

TEST_F(AccessibilityBusTest, WizardLabelsTellTheirTexts)
{
    const QString folder = path(QStringLiteral("found"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile picture(folder + QStringLiteral("/gone.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    writeListFile(kListName,
                  {QStringLiteral("TN ") + path(QStringLiteral("gone.jpg")),
                   QStringLiteral("TN ") + path(QStringLiteral("lost.jpg"))});
    openWindow();

    bool ran = false;
    dialogs().setNextDialogAction([&](QDialog &dialog) {
        ran = true;
        auto *wizard = static_cast<tools::Form5 *>(&dialog);
        const auto label = [wizard](const char *name) {
            return wizard->findChild<QLabel *>(QString::fromLatin1(name));
        };
        const QString count = label("Label1")->text();
        ASSERT_EQ(count, QStringLiteral("次の 2 個のﾌｧｲﾙが見つかりませんでした。"));

        // Label1 on the first page, Label2 on the second: the same count.
        const std::optional<AccessibleObject> app = bus_.application();
        ASSERT_TRUE(app.has_value());
        const QList<AccessibleObject> counts
                = bus_.findByName(*app, QStringLiteral("見つからないﾌｧｲﾙの数"));
        ASSERT_EQ(counts.size(), 2);
        for (const AccessibleObject &object : counts)
            EXPECT_EQ(bus_.description(object), count);

        // The search status, announced as the search goes and ends.
        wizard->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        const AccessibleObject status = named(QStringLiteral("検索の状況"));
        bus_.clearChanges();
        dialogs().setNextFileName(folder);
        wizard->findChild<QPushButton *>(QStringLiteral("ChooseFolder"))->click();
        wizard->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        const QString result = label("Label5")->text();
        ASSERT_TRUE(
                result.startsWith(QStringLiteral("このﾌｫﾙﾀﾞから 1 個のﾌｧｲﾙが見つかりました。")));
        EXPECT_TRUE(bus_.waitForChange(status, QStringLiteral("accessible-description")));
        EXPECT_EQ(bus_.description(status), result);
        EXPECT_EQ(bus_.name(status), QStringLiteral("検索の状況"));

        wizard->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    controls().ListFileCheck->trigger();
    EXPECT_TRUE(ran);
}

} // namespace
