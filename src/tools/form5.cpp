#include "tools/form5.h"

#include "changer/qp_link.h"
#include "core/main_state.h"
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/list_entry.h"
#include "list/list_file.h"
#include "list/list_selection.h"
#include "list/picture_search_walk.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/screen_metrics.h"
#include "shell/label_text.h"
#include "tools/missing_file_collect.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace tools {

namespace {

// Status texts during a search follow at most this often (milliseconds): a repaint per
// folder or per row would cost more than the search.
constexpr qint64 kStatusInterval = 50;

int rounded(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

QStringList lines(const QListWidget &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.item(i)->text());
    return texts;
}

} // namespace

Form5::Form5(Parts parts, const QString &startFolder, QWidget *parent) : QDialog(parent), p_(parts)
{
    buildControls();
    busy_ = std::make_unique<WizardBusy>(*this, *label5_, *image2_, *shape2_);
    drive1_->setDriveFor(startFolder);
    dir1_->setPath(startFolder);
    wire();
    Form_Load();
}

Form5::~Form5() = default;

void Form5::wire()
{
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(command7_, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(chooseFolder_, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(list3_, &QListWidget::itemDoubleClicked, this, [this] { List3_DblClick(); });
    connect(drive1_, &QComboBox::activated, this, [this] { Drive1_Change(); });
}

void Form5::Form_Load()
{
    busy_->reset();
    list1_->clear();
    MissingRows.clear();
    const list::WallpaperListModel &model = *p_.controls.listModel;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QString entry = model.text(i);
        if (!isMissing(entry))
            continue;
        MissingRows.append(i);
        list1_->addItem(entry);
    }
    showPage(0);
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    move((m.widthPixels - width()) / 2, (m.heightPixels - height()) / 2);
    command2_->setEnabled(false);
    command5_->setEnabled(true);
    shell::setLabelText(*label1_, missingRowsText(MissingRows.size()));
    shell::setLabelText(*label2_, label1_->text());
    if (MissingRows.isEmpty())
        done(QDialog::Accepted);
}

bool Form5::searching()
{
    return busy_->ProgressBarVisible(99);
}

void Form5::showPage(int page)
{
    page_ = page;
    for (int i = 0; i < 3; ++i)
        frame2_[static_cast<size_t>(i)]->setVisible(i == page);
}

void Form5::Command5_Click()
{
    if (searching())
        return;
    if (page_ == 0) {
        if (option1_->isChecked()) {
            command5_->setEnabled(false);
            candidates_.reset(MissingRows.size());
            list2_->clear();
            list2_->addItems(lines(*list1_));
            label5_->hide();
            showPage(1);
            command2_->setEnabled(true);
        } else if (option2_->isChecked()) {
            removeMissingEntries();
            accept();
        } else {
            // Left as they are, marks and all.
            accept();
        }
    } else if (page_ == 1) {
        combo1_->blockSignals(true);
        combo1_->clear();
        FoundRows.clear();
        for (qsizetype r = 0; r < candidates_.rows(); ++r) {
            if (!candidates_.has(r))
                continue;
            FoundRows.append(r);
            combo1_->addItem(list2_->item(static_cast<int>(r))->text());
        }
        combo1_->blockSignals(false);
        // Every candidate may have been dropped on page 3 since: nothing to show.
        if (FoundRows.isEmpty()) {
            command5_->setEnabled(false);
            return;
        }
        combo1_->setCurrentIndex(0);
        Combo1_Click();
        showPage(2);
        command2_->setEnabled(true);
    } else {
        applyCandidates();
        Form_Load();
    }
}

void Form5::Command2_Click()
{
    if (searching())
        return;
    if (page_ == 1) {
        showPage(0);
        label5_->hide();
        command2_->setEnabled(false);
        command5_->setEnabled(true);
    } else if (page_ == 2) {
        showPage(1);
        command5_->setEnabled(candidates_.rowsWithCandidates() > 0);
    }
}

void Form5::Command1_Click()
{
    reject();
}

void Form5::reject()
{
    // The wizard stays while a search runs; the search ends at its next folder.
    if (searching()) {
        stopRequested_ = true;
        return;
    }
    QDialog::reject();
}

void Form5::search(bool subfolders)
{
    // A second search started from within the first would mix their findings.
    if (searching())
        return;
    stopRequested_ = false;
    label5_->show();
    busy_->BeginBusy(QString(), 100);

    QStringList rowNames;
    for (const QString &line : lines(*list2_))
        rowNames.append(missingFileName(list::entryPath(line)));
    QElapsedTimer shown;
    const auto onFolder = [&](const QString &folder) {
        if (shown.isValid() && shown.elapsed() < kStatusInterval)
            return;
        shown.start();
        shell::setLabelText(*label5_, QStringLiteral("フォルダを検索中...\n") + folder);
        QCoreApplication::processEvents();
    };
    const CollectedFiles files = collectNamedFiles(dir1_->path(), subfolders, rowNames, onFolder,
                                                   [this] { return stopRequested_; });
    SearchMissingFiles(files.names, files.paths);
    if (files.unopened > 0)
        shell::setLabelText(*label5_, label5_->text() + list::unopenedFoldersText(files.unopened));
    if (files.stopped)
        shell::setLabelText(*label5_, QStringLiteral("検索を中止しました。\n") + label5_->text());
    stopRequested_ = false;
}

void Form5::SearchMissingFiles(const QStringList &names, const QStringList &paths)
{
    const QStringList rows = lines(*list2_);
    const qsizetype n = rows.size();
    shell::setLabelText(*label5_, QStringLiteral("前処理中..."));
    QCoreApplication::processEvents();

    QStringList rowNames;
    for (const QString &line : rows)
        rowNames.append(missingFileName(list::entryPath(line)));
    QElapsedTimer shown;
    MatchProgress progress;
    progress.indexing = [&](qsizetype k, qsizetype count) {
        busy_->ProgressBarValueChange(
                rounded(static_cast<double>(k) / static_cast<double>(count) * 20));
    };
    progress.matching = [&](qsizetype r, qsizetype count) {
        busy_->ProgressBarValueChange(
                rounded(static_cast<double>(r) / static_cast<double>(count) * 80 + 20));
        if (shown.isValid() && shown.elapsed() < kStatusInterval)
            return;
        shown.start();
        shell::setLabelText(*label5_, QStringLiteral("画像ﾌｧｲﾙを探しています... \n") + rowNames[r]);
        QCoreApplication::processEvents();
    };
    QList<bool> found;
    const qsizetype rowsFound
            = matchMissingNames(rowNames, names, paths, candidates_, found, progress);
    for (qsizetype r = 0; r < n; ++r) {
        if (found[r])
            list2_->item(static_cast<int>(r))->setText(list::kUnmarked + rows[r].mid(1));
    }
    busy_->EndBusy();

    const qsizetype with = candidates_.rowsWithCandidates();
    shell::setLabelText(*label5_, searchResultText(rowsFound, with, n));
    label5_->show();
    if (with > 0)
        command5_->setEnabled(true);
}

void Form5::Combo1_Click()
{
    list3_->clear();
    const int line = combo1_->currentIndex();
    if (line < 0 || line >= FoundRows.size())
        return;
    list3_->addItems(candidates_.candidates(FoundRows[line]));
}

void Form5::Command3_Click()
{
    const int line = combo1_->currentIndex();
    if (list3_->count() == 0 || line < 0 || line >= FoundRows.size())
        return;
    delete list3_->takeItem(0);
    candidates_.dropFirst(FoundRows[line]);
}

void Form5::List3_DblClick()
{
    const QListWidgetItem *item = list3_->currentItem();
    if (!item || item->text().isEmpty())
        return;
    // Only for looking: a viewer that cannot be reached is no error here.
    p_.link.send(changer::viewFileCommand(item->text()));
}

void Form5::Drive1_Change()
{
    // A volume that cannot be read leaves the folder box where it was.
    dir1_->setPath(drive1_->drive());
}

void Form5::chooseFolder()
{
    const QString folder = p_.controls.dialogs->folderName(
            this, QStringLiteral("検索するフォルダの選択"), dir1_->path());
    if (folder.isEmpty() || !dir1_->setPath(folder))
        return;
    drive1_->setDriveFor(folder);
}

void Form5::removeMissingEntries()
{
    const list::WallpaperListModel &model = *p_.controls.listModel;
    const QStringList &texts = model.texts();
    const list::RowFlags selected = p_.selection.selectedFlags();
    const int current = p_.selection.current();
    // Only the rows shown, and only while they still carry the mark.
    QList<bool> removed(texts.size(), false);
    for (const int i : std::as_const(MissingRows)) {
        if (i < texts.size())
            removed[i] = isMissing(texts[i]);
    }
    QStringList kept;
    list::RowFlags keptSelected;
    int keptCurrent = -1;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (removed[i])
            continue;
        if (i == current)
            keptCurrent = static_cast<int>(kept.size());
        kept.append(texts[i]);
        keptSelected.append(i < selected.size() && selected[i]);
    }
    if (kept.size() == texts.size())
        return;
    p_.selection.replaceList(kept, keptSelected, keptCurrent);
    p_.listFile.setListChanged(true);
    p_.selection.setCurrentShown(false);
}

void Form5::applyCandidates()
{
    list::WallpaperListModel &model = *p_.controls.listModel;
    for (const qsizetype r : std::as_const(FoundRows)) {
        if (!candidates_.has(r) || r >= MissingRows.size())
            continue;
        const int i = MissingRows[r];
        const QString entry = model.text(i);
        if (!isMissing(entry))
            continue;
        model.setText(i, relinkedEntry(entry, candidates_.candidates(r).constFirst()));
        p_.listFile.setListChanged(true);
    }
}

} // namespace tools
