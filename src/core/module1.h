#pragma once

#include <QString>
#include <cstdint>

namespace core {

// Path routines; "/" separates folders. Character positions are UTF-16 code units.

// The text up to and including its last "/"; empty when it has none.
QString DirPart(const QString &path);
// The text after its last "/"; the whole text when it has none.
QString FilePart(const QString &path);
// The text after its last "." anywhere in the text (a dot in a folder name counts
// when the file name has none); the whole text when it has none.
QString ExtPart(const QString &path);
// The path with the file name cut before its last "."; the path itself when the
// file name has no ".".
QString StripExt(const QString &path);
// A folder path with one "/" at its end: one is added unless it ends in one already
// (the empty text gives "/").
QString WithSlash(const QString &folder);

// The text without the blanks at its start and end; blank says which characters are.
QString TrimmedOf(const QString &text, bool (*blank)(QChar));

// The numeric value at the start of a text: blanks (space, tab, LF) are ignored and
// the number ends at the first character that cannot continue it; 0 when none.
double Val(const QString &text);
// Nearest 16-bit integer, ties to the even one, clamped to -32768..32767 (NaN gives 0).
int16_t ToInt16(double value);

// The value of the first line of a counter file; 0 when the file is missing.
int16_t ReadCount(const QString &file);
// Replaces the file with the single line n; returns n.
int16_t WriteCount(const QString &file, int16_t n);

// Registry routines; every caller passes HKEY_CURRENT_USER as root.
// Empty when the key or value is missing, when root is another key, or when the
// value does not fit the 1024-byte buffer (more than 1023 bytes of UTF-8).
QString RegReadString(uint32_t root, const QString &key, const QString &name);
// Creates the key when missing; the empty text writes an empty value. False when
// the value could not be written.
bool RegWriteString(uint32_t root, const QString &key, const QString &name, const QString &text);

} // namespace core
