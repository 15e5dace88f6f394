#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace core {

// The settings file "Kaleidon.ini" as data: one field per key. A key the file does not
// hold stays empty, and the window keeps its design value for it.
struct Settings
{
    std::optional<bool> manualMode; // CHANGE: "手…" manual, anything else timed
    std::optional<QString> timer; // TIMER: Text3 as written
    std::optional<bool> secondsUnit; // INTERVAL: "分…" minutes, anything else seconds
    std::optional<int16_t> posModeX; // WXMODE
    std::optional<int16_t> posModeY; // WYMODE
    std::optional<int16_t> posX; // WLOCX
    std::optional<int16_t> posY; // WLOCY
    std::optional<QString> nextWallpaper; // NEXTWP: the entry due next (the first line only)
    std::optional<int16_t> index; // INDEX
    std::optional<bool> random; // RANDOM
    std::optional<bool> startChange; // STARTCHG
    std::optional<bool> notRotate; // NOTROTATE
    std::optional<bool> fileVisible; // FILEVISIBLE
    QStringList patterns; // LIMIT: the user's file patterns, at most kMaxUserPatterns
    std::optional<int32_t> winLeft; // POSX, twips; 32-bit: today's screens pass 16 bits
    std::optional<int32_t> winTop; // POSY
    std::optional<int32_t> winWidth; // POSW
    std::optional<int32_t> winHeight; // POSH
    std::optional<QString> listFile; // LISTFILE
    QStringList recentLists; // LARRAY, one per line in slot order ("" for a free slot)
};

inline constexpr QLatin1String kSettingsMagic("Kaleidon");
// The largest settings file read (the counter file too): what the program writes is a
// few kilobytes.
inline constexpr qint64 kSettingsFileBytes = qint64{1024} * 1024;
// The pattern box holds ten patterns: two fixed, then the user's.
inline constexpr int kMaxUserPatterns = 8;

// Applies one line (after the magic line) to the record. Blanks around the line are
// trimmed; a key is known by its first five characters; a line shorter than its key
// and "=" is skipped. ON/OFF values are OFF exactly when the line ends in "F".
void applySettingsLine(Settings &settings, const QString &line);
// Every line after the magic line, in file order.
Settings parseSettings(const QStringList &lines);

// The settings of a first start, when there is no settings file.
Settings defaultSettings(int screenWidthPixels, int screenHeightPixels, int screenWidthTwips,
                         int screenHeightTwips);

// The whole file for a record whose every field is set (an unset one writes nothing);
// patterns and recent lists as they stand.
QStringList settingsFileLines(const Settings &settings);

// The entry the file names as due next. In timed mode the entry after the current one
// is due, so the current entry moves on (from none, -1, to entry 0); an entry outside the
// list (or one of the last two) names entry 0 and leaves the current entry. No entry for
// an empty list.
struct EntryDueNext
{
    std::optional<int16_t> saved; // NEXTWP and INDEX name this entry
    int16_t selFirst = 0; // the current entry afterwards
};
EntryDueNext entryDueNext(int16_t selFirst, int count, bool manualMode);

} // namespace core
