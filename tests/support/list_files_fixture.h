#pragma once

#include "list/save_prompt.h"
#include "support/scheduler_fixture.h"

#include <QString>
#include <QStringList>

namespace list {
class ListFiles;
}

namespace testing_support {

// The default list file's name.
QString defaultListName();
// "　 全体 このまま  /p/<name>.jpg": the entry of a tiled, unrotated /p/<name>.jpg.
QString fakeEntry(const QString &name);
// The list-file lines of such entries, and the entries themselves.
QStringList fakeListLines(const QStringList &names);
QStringList fakeEntries(const QStringList &names);

// A main window for the tests of several list files: a list to start with and change,
// the save prompt's answers, and what the list files and the recent-list slots hold.
class ListFilesFixture : public SchedulerFixture
{
protected:
    // The default list with the entries named (a, b, c unless given); nothing changed.
    void startWithList(const QStringList &names = {"a", "b", "c"});
    // Deletes the first entry: the list now differs from its file.
    void changeList();
    // The user's answer to the next save prompt.
    void answerPrompt(list::SaveAnswer answer);
    // The entries a list file holds, as the list shows them.
    QStringList fileEntries(const QString &file);
    // The captions of the filled slots; the tray menu must carry the same ones.
    QStringList slotCaptions();
    // The slot carrying the check mark (in both menus), -1 for none.
    int tickedSlot();
    list::ListFiles &files();
};

} // namespace testing_support
