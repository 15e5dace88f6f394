#include "list/list_entry.h"

#include "core/module1.h"

namespace list {

namespace {

QChar charAt(const QString &text, qsizetype position)
{
    return position < text.size() ? text.at(position) : QChar();
}

bool isBlank(QChar c)
{
    return c == QChar(u' ') || c == kUnmarked;
}

} // namespace

bool isMarked(const QString &entry)
{
    return charAt(entry, 0) == kStarMark;
}

EntryMode entryMode(const QString &entry)
{
    const QChar c = charAt(entry, 2);
    if (c == QChar(u'全'))
        return EntryMode::Tile;
    if (c == QChar(u'中'))
        return EntryMode::Center;
    if (c == QChar(u'枠'))
        return EntryMode::Fit;
    if (c == QChar(u'一'))
        return EntryMode::Fill;
    return EntryMode::Assigned;
}

EntryRotation entryRotation(const QString &entry)
{
    const QChar c = charAt(entry, 5);
    if (c == QChar(u'右'))
        return EntryRotation::Right;
    if (c == QChar(u'左'))
        return EntryRotation::Left;
    return EntryRotation::None;
}

QString entryPath(const QString &entry)
{
    return entry.size() > kPathStart ? entry.sliced(kPathStart) : QString();
}

QString modeWord(EntryMode mode)
{
    switch (mode) {
    case EntryMode::Tile:
        return QStringLiteral("全体");
    case EntryMode::Center:
        return QStringLiteral("中央");
    case EntryMode::Fit:
        return QStringLiteral("枠内");
    case EntryMode::Fill:
        return QStringLiteral("一面");
    case EntryMode::Assigned:
        break;
    }
    return QStringLiteral("指定");
}

QString rotationWord(EntryRotation rotation)
{
    switch (rotation) {
    case EntryRotation::Left:
        return QStringLiteral("左まわり");
    case EntryRotation::Right:
        return QStringLiteral("右まわり");
    case EntryRotation::None:
        break;
    }
    return QStringLiteral("このまま");
}

QString composeEntry(EntryMode mode, EntryRotation rotation, const QString &path, QChar starSlot)
{
    QString entry;
    entry.reserve(kPathStart + path.size());
    entry += starSlot;
    entry += u' ';
    entry += modeWord(mode);
    entry += u' ';
    entry += rotationWord(rotation);
    entry += u"  ";
    entry += path;
    return entry;
}

EntryMode modeFromLetter(QChar letter)
{
    if (letter == QChar(u'T'))
        return EntryMode::Tile;
    if (letter == QChar(u'C'))
        return EntryMode::Center;
    if (letter == QChar(u'F'))
        return EntryMode::Fit;
    if (letter == QChar(u'Z'))
        return EntryMode::Fill;
    return EntryMode::Assigned;
}

EntryRotation rotationFromLetter(QChar letter)
{
    if (letter == QChar(u'R'))
        return EntryRotation::Right;
    if (letter == QChar(u'L'))
        return EntryRotation::Left;
    return EntryRotation::None;
}

QChar modeLetter(EntryMode mode)
{
    switch (mode) {
    case EntryMode::Tile:
        return u'T';
    case EntryMode::Center:
        return u'C';
    case EntryMode::Fit:
        return u'F';
    case EntryMode::Fill:
        return u'Z';
    case EntryMode::Assigned:
        break;
    }
    return u'S';
}

QChar rotationLetter(EntryRotation rotation)
{
    switch (rotation) {
    case EntryRotation::Right:
        return u'R';
    case EntryRotation::Left:
        return u'L';
    case EntryRotation::None:
        break;
    }
    return u'N';
}

std::optional<QString> parseListLine(const QString &line)
{
    if (line.startsWith(u';'))
        return std::nullopt;
    const QString trimmed = core::TrimmedOf(line, isBlank);
    if (trimmed.size() <= 4)
        return std::nullopt;
    // Character 3 is the separator and is not examined.
    return composeEntry(modeFromLetter(trimmed.at(0)), rotationFromLetter(trimmed.at(1)),
                        trimmed.sliced(3));
}

QString entryToListLine(const QString &entry)
{
    QString line;
    const QString path = entryPath(entry);
    line.reserve(3 + path.size());
    line += modeLetter(entryMode(entry));
    line += rotationLetter(entryRotation(entry));
    line += u' ';
    line += path;
    return line;
}

bool fitsOnListLine(const QString &path)
{
    return !path.contains(u'\n') && !path.contains(u'\r');
}

bool fileNameFitsOnListLine(const QString &name)
{
    return fitsOnListLine(name) && !(name.endsWith(u' ') || name.endsWith(kUnmarked));
}

QStringList listFileHeader()
{
    return {
            QString(kListMagic),
            QStringLiteral(
                    "; ２行目以降は行頭にセミコロンがある行はコメントとして読み飛ばされます。"),
            QStringLiteral("; ~~~~~~~~~~  ~~~~"),
            QStringLiteral("; 空白行も読み飛ばされます。"),
            QStringLiteral(";"),
            QStringLiteral(";"),
            QStringLiteral("; このﾌｧｲﾙのフォーマットは次のようになっております。"),
            QStringLiteral("; "),
            QStringLiteral(
                    "; [０個以上の半角・全角スペース] CN [半角スペース1個(必須)][画像ファイル名] "
                    "[０個以上の半角・全角スペース]"),
            QStringLiteral(";                                │"),
            QStringLiteral(";         Center:中央に表示  ─┬┴┬─ このまま:None"),
            QStringLiteral(";          Tail :並べて表示  ─┤  ├─ 左まわり:Left"),
            QStringLiteral(";        aSsign :指定位置に表示┘  └─ 右まわり:Right"),
            QStringLiteral("; "),
            QString(),
    };
}

QStringList listFileLines(const QStringList &entries)
{
    QStringList lines = listFileHeader();
    lines.reserve(lines.size() + entries.size());
    for (const QString &entry : entries)
        lines.append(entryToListLine(entry));
    return lines;
}

} // namespace list
