#include "tools/make_bat_file.h"

#include "core/main_state.h"
#include "core/module1.h"
#include "list/list_entry.h"
#include "list/list_selection.h"
#include "list/wallpaper_list_model.h"
#include "platform/dialogs.h"
#include "platform/screen_metrics.h"
#include "platform/text_file.h"
#include "shell/busy_indicator.h"
#include "shell/label_text.h"
#include "tools/batch_file_lines.h"
#include "tools/form6.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>

namespace tools {

namespace {

const QString kTitle = QStringLiteral("Kaleidon - ﾘｽﾄで選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙを作る");

// A name as a message shows it: its line breaks as visible marks.
QString shown(const QString &name)
{
    QString text = QDir::toNativeSeparators(name);
    text.replace(QLatin1Char('\n'), QStringLiteral("↵"));
    text.replace(QLatin1Char('\r'), QStringLiteral("↵"));
    return text;
}

} // namespace

BatchFileMaker::BatchFileMaker(core::MainState &state, const Controls &controls,
                               shell::BusyIndicator &busy, list::ListSelection &selection)
    : state_(state), controls_(controls), busy_(busy), selection_(selection)
{ }

void BatchFileMaker::MakeBatFile_Click()
{
    core::MainState &s = state_;
    s.BatchDirs.clear();
    s.BatchDirCount = 0;
    selection_.SetList1SelectedIndex();
    if (s.SelFirst < 0)
        return;
    int selected = 0;
    for (int row = s.SelFirst; row <= s.SelLast; ++row)
        selected += selection_.isSelected(row) ? 1 : 0;

    Form6 form6(controls_.Form1, *controls_.dialogs, selected, s.ListFilePath);
    form6.adjustSize();
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    form6.move((m.widthPixels - form6.width()) / 2, (m.heightPixels - form6.height()) / 2);
    if (controls_.dialogs->exec(form6) != QDialog::Accepted)
        return;
    writeScripts(form6.answer());
}

bool BatchFileMaker::writeScripts(const Form6Answer &answer)
{
    core::MainState &s = state_;
    BatchInput input{s.ListFilePath, answer.dest, answer.keep, answer.copy,
                     answer.stem,    s.SelFirst,  s.SelLast,   {}};
    for (int row = s.SelFirst; row <= s.SelLast && s.SelFirst >= 0; ++row)
        if (selection_.isSelected(row))
            input.pictures.append({row, list::entryPath(controls_.listModel->text(row))});
    if (const std::optional<QString> name = unscriptableName(input)) {
        refuse(QStringLiteral("「%1」\n\nこの名前には改行が含まれているため、ﾊﾞｯﾁﾌｧｲﾙに"
                              "書けません。ﾊﾞｯﾁﾌｧｲﾙは作りませんでした。")
                       .arg(shown(*name)));
        return false;
    }
    if (answer.batchFile.isEmpty()) {
        refuse(QStringLiteral("出力先ﾊﾞｯﾁﾌｧｲﾙの名前がありません。ﾊﾞｯﾁﾌｧｲﾙは作りませんでした。"));
        return false;
    }

    busy_.BeginBusy(QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙを出力しています..."),
                    2 * (s.SelLast - s.SelFirst + 1));
    const BatchFileLines lines
            = batchFileLines(input, [this](int32_t value) { busy_.ProgressBarValueChange(value); });
    s.BatchDirs = lines.BatchDirs;
    s.BatchDirCount = static_cast<int16_t>(lines.BatchDirs.size());
    const QString undo = core::DirPart(answer.batchFile) + QStringLiteral("Undo")
            + core::FilePart(answer.batchFile);
    // The undo script lands first: the script is never there without it.
    QString error;
    const bool written = platform::writeTextFiles(
            {{undo, lines.undo, true}, {answer.batchFile, lines.batch, true}},
            platform::LineEnd::Lf, &error);
    busy_.EndBusy();
    if (!written) {
        shell::setLabelText(*controls_.Label2, QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙを出力できませんでした。"));
        refuse(error + QStringLiteral("\n\nﾊﾞｯﾁﾌｧｲﾙは作りませんでした。"));
        return false;
    }
    shell::setLabelText(*controls_.Label2, QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙの出力を終了しました。"));
    return true;
}

void BatchFileMaker::refuse(const QString &text) const
{
    controls_.dialogs->warning(controls_.Form1, kTitle, text);
}

} // namespace tools
