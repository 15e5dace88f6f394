#include "support/list_files_fixture.h"

#include "list/list_editing.h"
#include "list/list_entry.h"
#include "list/wallpaper_list_model.h"

#include <QAction>
#include <QPushButton>

namespace testing_support {

QString defaultListName()
{
    return QStringLiteral("Kaleidon壁紙ﾘｽﾄ.txt");
}

QString fakeEntry(const QString &name)
{
    return QStringLiteral("　 全体 このまま  /p/") + name + QStringLiteral(".jpg");
}

QStringList fakeListLines(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << QStringLiteral("TN /p/") + name + QStringLiteral(".jpg");
    return result;
}

QStringList fakeEntries(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << fakeEntry(name);
    return result;
}

void ListFilesFixture::startWithList(const QStringList &names)
{
    writeListFile(defaultListName(), fakeListLines(names));
    startKaleidon();
    ASSERT_EQ(controls().listModel->texts(), fakeEntries(names));
    ASSERT_FALSE(state().ListChanged);
}

void ListFilesFixture::changeList()
{
    selectListRows({0});
    form().listEditing().Command2_Click();
    ASSERT_TRUE(state().ListChanged);
}

void ListFilesFixture::answerPrompt(list::SaveAnswer answer)
{
    dialogs().setNextDialogAction(
            [answer](QDialog &d) { dynamic_cast<list::Form4 &>(d).button(answer)->click(); });
}

QStringList ListFilesFixture::fileEntries(const QString &file)
{
    const QStringList lines = QString::fromUtf8(readFile(file)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("Kaleidon"));
    QStringList result;
    for (const QString &line : lines.mid(1))
        if (std::optional<QString> entry = list::parseListLine(line))
            result << *entry;
    return result;
}

QStringList ListFilesFixture::slotCaptions()
{
    QStringList captions;
    for (size_t i = 0; i < 10; ++i) {
        const QAction *file = controls().ListFileArray[i];
        const QAction *tray = controls().mnuListFileArray[i];
        EXPECT_EQ(tray->text(), file->text()) << i;
        EXPECT_EQ(tray->isVisible(), file->isVisible()) << i;
        EXPECT_EQ(file->isVisible(), !file->text().isEmpty()) << i;
        captions << file->text();
    }
    while (!captions.isEmpty() && captions.last().isEmpty())
        captions.removeLast();
    return captions;
}

int ListFilesFixture::tickedSlot()
{
    int ticked = -1;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(controls().mnuListFileArray[i]->isChecked(),
                  controls().ListFileArray[i]->isChecked())
                << i;
        if (controls().ListFileArray[i]->isChecked()) {
            EXPECT_EQ(ticked, -1) << "two slots ticked";
            ticked = static_cast<int>(i);
        }
    }
    return ticked;
}

list::ListFiles &ListFilesFixture::files()
{
    return form().listFiles();
}

} // namespace testing_support
