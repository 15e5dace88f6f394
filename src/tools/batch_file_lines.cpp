#include "tools/batch_file_lines.h"

#include "core/module1.h"
#include "tools/shell_quote.h"

namespace tools {

namespace {

const QString kShebang = QStringLiteral("#!/bin/sh");

QString q(const QString &text)
{
    return shellQuote(text);
}

// printf, not echo: some shells' echo reads backslashes and leading dashes.
QString say(const QString &text)
{
    return QStringLiteral("printf '%s\\n' ") + q(text);
}

// The same in a loop, about the path held in a variable; the text around it has no
// character that double quotes would expand.
QString sayAbout(const QString &variable, const QString &text)
{
    return QStringLiteral("printf '%s\\n' \"「${%1}」%2\"").arg(variable, text);
}

QString withoutSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

QString exists(const QString &word)
{
    return QStringLiteral("[ -e %1 ] || [ -L %1 ]").arg(word);
}

// The files a stem pattern names: the name itself and every "name.*".
QString forEachOfStem(const QString &stem)
{
    return QStringLiteral("for f in %1 %1.*; do ").arg(q(stem));
}

const QString kCopySkipped = QStringLiteral("は既にあるため、コピーしません。");
const QString kMoveSkipped = QStringLiteral("は既にあるため、移動しません。");
const QString kKept = QStringLiteral("は元のﾌｧｲﾙと同じではないため、削除しません。");
const QString kNotBack = QStringLiteral("が既にあるため、元に戻しません。");

// Copies or moves one file unless its target exists.
QString transfer(const QString &tool, const QString &source, const QString &target,
                 const QString &skipped)
{
    return QStringLiteral("if %1; then %2; else %3 -- %4 %5; fi")
            .arg(exists(q(target)),
                 say(QStringLiteral("「") + target + QStringLiteral("」") + skipped), tool,
                 q(source), q(target));
}

// The same for every file of a stem pattern, into folder.
QString transferStem(const QString &tool, const QString &stem, const QString &folder,
                     const QString &skipped)
{
    return forEachOfStem(stem)
            + QStringLiteral("[ -f \"$f\" ] || continue; t=%1\"${f##*/}\"; "
                             "if %2; then %3; else %4 -- \"$f\" \"$t\"; fi; done")
                      .arg(q(folder), exists(QStringLiteral("\"$t\"")),
                           sayAbout(QStringLiteral("t"), skipped), tool);
}

// A copy is removed only while it matches its source byte for byte, and never when it
// is the source itself (a destination that leads back to the pictures).
QString removeCopy(const QString &source, const QString &target)
{
    const QString t = q(target);
    return QStringLiteral("if [ -f %1 ] && [ ! -L %1 ] && ! [ %2 -ef %1 ] && cmp -s -- %2 %1; then "
                          "rm -f -- %1; "
                          "elif %3; then %4; fi")
            .arg(t, q(source), exists(t),
                 say(QStringLiteral("「") + target + QStringLiteral("」") + kKept));
}

QString removeStemCopies(const QString &stem, const QString &sourceFolder)
{
    return forEachOfStem(stem)
            + QStringLiteral("[ -f \"$f\" ] && [ ! -L \"$f\" ] || continue; s=%1\"${f##*/}\"; "
                             "if ! [ \"$s\" -ef \"$f\" ] && cmp -s -- \"$s\" \"$f\"; then rm -f -- "
                             "\"$f\"; "
                             "else %2; fi; done")
                      .arg(q(sourceFolder), sayAbout(QStringLiteral("f"), kKept));
}

QString moveBack(const QString &target, const QString &source)
{
    return QStringLiteral("if %1; then %2; else mv -- %3 %4; fi")
            .arg(exists(q(source)),
                 say(QStringLiteral("「") + source + QStringLiteral("」") + kNotBack), q(target),
                 q(source));
}

QString moveStemBack(const QString &stem, const QString &sourceFolder)
{
    return forEachOfStem(stem)
            + QStringLiteral("[ -f \"$f\" ] || continue; s=%1\"${f##*/}\"; "
                             "if %2; then %3; else mv -- \"$f\" \"$s\"; fi; done")
                      .arg(q(sourceFolder), exists(QStringLiteral("\"$s\"")),
                           sayAbout(QStringLiteral("s"), kNotBack));
}

} // namespace

QString PathPrefix(const QString &path, int n)
{
    qsizetype at = 0;
    for (int k = 0; k < n; ++k) {
        at = path.indexOf(QLatin1Char('/'), at + 1);
        if (at < 0)
            return {};
    }
    return n > 0 ? path.left(at + 1) : QString();
}

void AddBatchDir(QStringList &BatchDirs, int16_t &BatchDirCount, const QString &folder)
{
    if (BatchDirs.contains(folder, Qt::CaseSensitive))
        return;
    BatchDirs.append(folder);
    ++BatchDirCount;
}

QString targetPath(const QString &source, const QString &dest, bool keep)
{
    QString folder = dest;
    if (keep)
        folder += core::DirPart(source).mid(1);
    return folder + core::FilePart(source);
}

std::optional<QString> unscriptableName(const BatchInput &input)
{
    const auto broken = [](const QString &name) {
        return name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'));
    };
    if (broken(input.listFilePath))
        return input.listFilePath;
    if (broken(input.dest))
        return input.dest;
    for (const BatchInput::Picture &p : input.pictures)
        if (broken(p.source))
            return p.source;
    return std::nullopt;
}

BatchFileLines batchFileLines(const BatchInput &input, const std::function<void(int32_t)> &progress)
{
    const auto report = [&progress](int row, int32_t value) {
        if (progress && row % 20 == 0)
            progress(value);
    };
    BatchFileLines out;
    out.batch = QStringList{kShebang};
    out.undo = QStringList{kShebang};
    out.batch << say(input.listFilePath
                     + (input.copy
                                ? QStringLiteral(" から選択されたﾌｧｲﾙをコピーするﾊﾞｯﾁﾌｧｲﾙです。")
                                : QStringLiteral(" から選択されたﾌｧｲﾙを移動するﾊﾞｯﾁﾌｧｲﾙです。")));
    out.undo << say(
            input.listFilePath
            + (input.copy
                       ? QStringLiteral(" から選択されてコピーされたﾌｧｲﾙを削除するﾊﾞｯﾁﾌｧｲﾙです。")
                       : QStringLiteral(
                               " から選択されて移動したﾌｧｲﾙを元のﾌｫﾙﾀﾞに戻すﾊﾞｯﾁﾌｧｲﾙです。")));
    out.batch << QStringLiteral("echo");
    out.undo << QStringLiteral("echo");

    // First pass: the folders of the targets, each before its sub-folders.
    int16_t count = 0;
    auto picture = input.pictures.cbegin();
    for (int row = input.first; row <= input.last && input.first >= 0; ++row) {
        if (picture != input.pictures.cend() && picture->row == row) {
            const QString target = targetPath(picture->source, input.dest, input.keep);
            for (int k = 1;; ++k) {
                const QString prefix = PathPrefix(target, k);
                if (prefix.isEmpty())
                    break;
                AddBatchDir(out.BatchDirs, count, prefix);
            }
            ++picture;
        }
        report(row, row - input.first);
    }
    for (const QString &folder : out.BatchDirs)
        out.batch << QStringLiteral("mkdir -- ") + q(withoutSlash(folder));
    out.batch << QStringLiteral("set +x");
    out.undo << QStringLiteral("set +x");

    // Second pass: one command per picture in each file.
    picture = input.pictures.cbegin();
    for (int row = input.first; row <= input.last && input.first >= 0; ++row) {
        if (picture != input.pictures.cend() && picture->row == row) {
            const QString &s = picture->source;
            const QString t = targetPath(s, input.dest, input.keep);
            if (input.copy && !input.stem) {
                out.batch << transfer(QStringLiteral("cp -p"), s, t, kCopySkipped);
                out.undo << removeCopy(s, t);
            } else if (input.copy) {
                out.batch << transferStem(QStringLiteral("cp -p"), core::StripExt(s),
                                          core::DirPart(t), kCopySkipped);
                out.undo << removeStemCopies(core::StripExt(t), core::DirPart(s));
            } else if (!input.stem) {
                out.batch << transfer(QStringLiteral("mv"), s, t, kMoveSkipped);
                out.undo << moveBack(t, s);
            } else {
                out.batch << transferStem(QStringLiteral("mv"), core::StripExt(s), core::DirPart(t),
                                          kMoveSkipped);
                out.undo << moveStemBack(core::StripExt(t), core::DirPart(s));
            }
            ++picture;
        }
        report(row, (row - input.first) + (input.last - input.first));
    }
    out.batch << QStringLiteral("set -x");
    out.undo << QStringLiteral("set -x");
    for (auto folder = out.BatchDirs.crbegin(); folder != out.BatchDirs.crend(); ++folder)
        out.undo << QStringLiteral("rmdir -- ") + q(withoutSlash(*folder));
    return out;
}

} // namespace tools
