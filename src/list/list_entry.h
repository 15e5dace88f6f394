#pragma once

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <optional>

namespace list {

// One item of the wallpaper list: star slot, blank, mode word, blank, rotation
// word, two blanks, then the picture path from the 12th character on. Every
// reader looks only at positions 1, 3 and 6 and at the tail.

inline constexpr QChar kStarMark = QChar(0x2606); // "☆" shown already
inline constexpr QChar kUnmarked = QChar(0x3000); // "　" not shown
inline constexpr QChar kMissingMark = QChar(0xFF1F); // "？" file missing
inline constexpr qsizetype kPathStart = 11; // characters before the path

// Fit and Fill follow the older three, so each mode's number is its button's index.
enum class EntryMode { Tile, Center, Assigned, Fit, Fill };
enum class EntryRotation { None, Left, Right };

// Position 1 equal to "☆".
bool isMarked(const QString &entry);
// Position 3: "全" tile, "中" centre, "枠" fit, "一" fill, anything else assigned
// position.
EntryMode entryMode(const QString &entry);
// Position 6: "右" right, "左" left, anything else none.
EntryRotation entryRotation(const QString &entry);
// The text after the first 11 characters; "" for a shorter text.
QString entryPath(const QString &entry);

// "全体", "中央", "指定", "枠内" (fit: the whole picture inside the screen's frame),
// "一面" (fill: the screen covered all over) and "このまま", "左まわり", "右まわり".
QString modeWord(EntryMode mode);
QString rotationWord(EntryRotation rotation);

// The entry text for a picture, unmarked unless a star slot is given.
QString composeEntry(EntryMode mode, EntryRotation rotation, const QString &path,
                     QChar starSlot = kUnmarked);

// List-file letters: "T"/"C"/"F"/"Z" and "R"/"L"; any other letter means assigned
// position or no rotation. The writer uses "S" and "N" for those. A reader that knows
// only the older three modes takes "F" and "Z" for an assigned position.
EntryMode modeFromLetter(QChar letter);
EntryRotation rotationFromLetter(QChar letter);
QChar modeLetter(EntryMode mode);
QChar rotationLetter(EntryRotation rotation);

// One line of a list file (after line 1) as an unmarked entry, or nothing for a
// comment (";" in column 1), a blank line or a line of 4 characters or fewer
// once half- and full-width spaces are trimmed from both ends.
std::optional<QString> parseListLine(const QString &line);

// An entry as a list-file line: mode letter, rotation letter, one space, path.
// The star is not stored.
QString entryToListLine(const QString &entry);

// Whether a path can be stored on one list-file line: a line break in it would
// split the entry in two.
bool fitsOnListLine(const QString &path);

// Whether a picture's file name can end a list-file line: it fits on one line and does
// not end in a half- or full-width space, which reading the line would trim away.
bool fileNameFitsOnListLine(const QString &name);

// The magic first line of a list file.
inline constexpr QLatin1String kListMagic("Kaleidon");
// The largest list file read: 32767 entries of long paths fit many times over, and a
// larger file (a video chosen by mistake) is refused before any of it is read.
inline constexpr qint64 kListFileBytes = qint64{64} * 1024 * 1024;

// The 15 lines written before the entries.
QStringList listFileHeader();

// A whole list file: the header, then one line per entry in list order.
QStringList listFileLines(const QStringList &entries);

} // namespace list
