#include "tools/list_file_check.h"

#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "shell/busy_indicator.h"
#include "shell/label_text.h"
#include "tools/form5.h"
#include "tools/missing_file_search.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>

namespace tools {

QString checkedEntry(const QString &entry, bool fileExists)
{
    if (!fileExists)
        return markMissing(entry);
    if (isMissing(entry))
        return list::kUnmarked + entry.mid(1);
    return entry;
}

bool entryFileExists(const QString &path)
{
    // A path of the old platform ("C:\WALL\SEA.JPG") or any other relative one names
    // nothing for certain here.
    const QFileInfo file(path);
    return !path.isEmpty() && file.isAbsolute() && file.isFile();
}

ListFileCheck::ListFileCheck(Parts parts) : p_(parts) { }

QString ListFileCheck::searchStartFolder() const
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    const QString shown = p_.controls.Dir1 ? p_.controls.Dir1->path() : QString();
    return shown.isEmpty() ? QDir::homePath() : shown;
}

void ListFileCheck::ListFileCheck_Click()
{
    list::WallpaperListModel &model = *p_.controls.listModel;
    const int count = model.rowCount();
    if (count == 0)
        return;
    p_.busy.BeginBusy(QStringLiteral("ﾘｽﾄのﾌｧｲﾙが本当に存在するか調べています..."), count);
    QStringList texts = model.texts();
    int missing = 0;
    bool changed = false;
    for (int j = 0; j < count; ++j) {
        const QString &entry = texts[j];
        const bool exists = entryFileExists(list::entryPath(entry));
        missing += exists ? 0 : 1;
        QString checked = checkedEntry(entry, exists);
        if (checked != entry) {
            texts[j] = std::move(checked);
            changed = true;
        }
        if (j % 20 == 0)
            p_.busy.ProgressBarValueChange(j);
    }
    // One change notice for the whole list; selections stay.
    if (changed)
        model.replaceTexts(0, texts);
    p_.busy.EndBusy();

    shell::setLabelText(*p_.controls.Label2, checkResultText(missing));
    if (missing == 0)
        return;
    p_.listFile.setListChanged(true);
    Form5 wizard({p_.state,
                  {p_.controls.dialogs, p_.controls.listModel},
                  p_.listFile,
                  p_.selection,
                  p_.link},
                 searchStartFolder(), p_.controls.Form1);
    p_.controls.dialogs->exec(wizard);
}

} // namespace tools
