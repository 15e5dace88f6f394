// The recent-list slots of the file and tray menus: filled as lists are opened, the
// same caption in both menus, the check mark on the current list, bare names for lists
// in the program's folder, emptied by "これらのメニューを消す"; the tray's entries
// change the wallpaper from the opened list at once.
#include "list/list_files.h"
#include "list/wallpaper_list_model.h"
#include "shell/busy_indicator.h"
#include "support/list_files_fixture.h"

#include <QAction>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace testing_support;

struct SlotsCase
{
    const char *name;
    std::vector<const char *> settingsSlots; // LARRAY values at start-up
    std::vector<const char *> opened; // list files opened in turn
    std::vector<const char *> captions; // "~name": the file of that name in the work folder
    int ticked;
};

void PrintTo(const SlotsCase &c, std::ostream *out)
{
    *out << c.name;
}

class RecentSlotsTest : public ListFilesFixture, public ::testing::WithParamInterface<SlotsCase>
{
};

TEST_P(RecentSlotsTest, OpeningListsFillsTheSlots)
{
    const SlotsCase &c = GetParam();
    QStringList settingsLines;
    for (const char *slot : c.settingsSlots)
        settingsLines << QStringLiteral("LARRAY=") + QString::fromUtf8(slot);
    for (int i = 0; i < 11; ++i)
        writeListFile(QStringLiteral("l%1.txt").arg(i),
                      fakeListLines({QStringLiteral("e%1").arg(i)}));
    writeSettings(settingsLines);
    startKaleidon();
    for (const char *name : c.opened) {
        const QString file = path(QString::fromUtf8(name));
        ASSERT_EQ(files().OpenOtherList(file), file);
    }
    QStringList expected;
    for (const char *slot : c.captions) {
        const QString caption = QString::fromUtf8(slot);
        expected << (caption.startsWith(u'~') ? path(caption.mid(1)) : caption);
    }
    EXPECT_EQ(slotCaptions(), expected);
    EXPECT_EQ(tickedSlot(), c.ticked);
    const bool any = !expected.isEmpty();
    EXPECT_EQ(controls().DeleteListFileArray->isVisible(), any);
    EXPECT_EQ(controls().mnuDeleteListFileArray->isVisible(), any);
    EXPECT_EQ(controls().mnuCommandHighfun->isVisible(), any);
    EXPECT_TRUE(controls().mnuOtherListFile->isVisible());
}

// "~name" is the file of that name in the work folder, the program's AppDir.
INSTANTIATE_TEST_SUITE_P(
        Slots, RecentSlotsTest,
        ::testing::Values(SlotsCase{"FirstUseFillsFromTheTop",
                                    {},
                                    {"l0.txt", "l1.txt", "l2.txt"},
                                    {"~l0.txt", "~l1.txt", "~l2.txt"},
                                    -1},
                          SlotsCase{"ListedFileKeepsItsPlace",
                                    {},
                                    {"l0.txt", "l1.txt", "l2.txt", "l3.txt", "l1.txt"},
                                    {"~l0.txt", "~l1.txt", "~l2.txt", "~l3.txt"},
                                    1},
                          SlotsCase{"EleventhReplacesTheTenth",
                                    {},
                                    {"l0.txt", "l1.txt", "l2.txt", "l3.txt", "l4.txt", "l5.txt",
                                     "l6.txt", "l7.txt", "l8.txt", "l9.txt", "l10.txt"},
                                    {"~l0.txt", "~l1.txt", "~l2.txt", "~l3.txt", "~l4.txt",
                                     "~l5.txt", "~l6.txt", "~l7.txt", "~l8.txt", "~l10.txt"},
                                    -1},
                          SlotsCase{"BareNameIsItsFileInTheProgramsFolder",
                                    {"l0.txt", "l1.txt"},
                                    {"l1.txt"},
                                    {"l0.txt", "l1.txt"},
                                    1},
                          SlotsCase{"SettingsSlotsOfMissingFilesStayFree",
                                    {"gone.txt", "l0.txt", ""},
                                    {"l2.txt"},
                                    {"l0.txt", "~l2.txt"},
                                    -1},
                          SlotsCase{"NothingOpenedNothingListed", {}, {}, {}, -1}),
        [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListFilesFixture, BareRecentNameOpensItsFileInTheProgramsFolder)
{
    writeListFile(QStringLiteral("near.txt"), fakeListLines({"n"}));
    writeSettings({QStringLiteral("LARRAY=near.txt")});
    startKaleidon();
    ASSERT_EQ(controls().mnuListFileArray[0]->text(), QStringLiteral("near.txt"));
    controls().ListFileArray[0]->trigger();
    EXPECT_EQ(controls().listModel->texts(), fakeEntries({"n"}));
    EXPECT_EQ(state().ListFilePath, path(QStringLiteral("near.txt")));
    EXPECT_EQ(slotCaptions(), QStringList({QStringLiteral("near.txt")}));
    EXPECT_EQ(tickedSlot(), 0);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Kaleidon near.txt"));
}

TEST_F(ListFilesFixture, DeletingTheRecentEntriesEmptiesBothMenus)
{
    startKaleidon();
    for (int i = 0; i < 3; ++i) {
        const QString file = writeListFile(QStringLiteral("l%1.txt").arg(i), {});
        ASSERT_EQ(files().OpenOtherList(file), file);
    }
    ASSERT_EQ(slotCaptions().size(), 3);
    controls().mnuDeleteListFileArray->trigger();
    EXPECT_EQ(slotCaptions(), QStringList());
    EXPECT_EQ(tickedSlot(), -1);
    EXPECT_FALSE(controls().DeleteListFileArray->isVisible());
    EXPECT_FALSE(controls().mnuDeleteListFileArray->isVisible());
    EXPECT_FALSE(controls().mnuCommandHighfun->isVisible());
    EXPECT_TRUE(controls().mnuOtherListFile->isVisible());
    // The slots fill from the top again.
    const QString again = path(QStringLiteral("l1.txt"));
    ASSERT_EQ(files().OpenOtherList(again), again);
    EXPECT_EQ(slotCaptions(), QStringList({again}));
    form().IniOutput(state().IniPath);
    EXPECT_TRUE(QString::fromUtf8(readFile(state().IniPath))
                        .contains(QStringLiteral("LARRAY=l1.txt\r\nLARRAY=\r\n")));
}

TEST_F(ListFilesFixture, TrayEntriesOpenAListAndChangeTheWallpaperAtOnce)
{
    startWith(pictureLines(2), settings(true, QStringLiteral("5"), false));
    const QStringList third = pictureLines(3).mid(2);
    const QString other = writeListFile(QStringLiteral("other.txt"), third);
    const QString another = writeListFile(QStringLiteral("another.txt"), pictureLines(2).mid(1));
    ASSERT_EQ(files().OpenOtherList(other), other);
    ASSERT_EQ(files().OpenOtherList(path(defaultListName())), path(defaultListName()));

    controls().mnuListFileArray[0]->trigger();
    EXPECT_EQ(state().ListFilePath, other);
    EXPECT_EQ(desktopColour(), colour(2));

    dialogs().setNextFileName(another);
    controls().mnuOtherListFile->trigger();
    EXPECT_EQ(state().ListFilePath, another);
    EXPECT_EQ(desktopColour(), colour(1));
    EXPECT_EQ(slotCaptions(), QStringList({other, path(defaultListName()), another}));
    // A file new to the slots comes without a mark.
    EXPECT_EQ(tickedSlot(), -1);
    EXPECT_FALSE(form().busy().ProgressBarVisible(99));

    // Cancelled: no list, no change.
    dialogs().setNextFileName(QString());
    controls().mnuOtherListFile->trigger();
    EXPECT_EQ(state().ListFilePath, another);
    EXPECT_EQ(desktopColour(), colour(1));
}

} // namespace
