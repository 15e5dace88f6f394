#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// Decodes a text file's bytes: UTF-8 when they are valid UTF-8, else the legacy
// Japanese code page (CP932).
QString decodeText(const QByteArray &bytes);

// Reads a text file line by line, as the list and settings readers take it: UTF-8 or
// CP932, lines ended by LF or CR LF. The whole file is read at open.
class TextFileReader
{
public:
    bool open(const QString &path);
    QString errorString() const { return error_; }
    bool atEnd() const;
    QString readLine();
    // Bytes consumed so far, and the file's length, for progress.
    qint64 position() const { return pos_; }
    qint64 size() const { return bytes_.size(); }

private:
    QByteArray bytes_;
    qint64 pos_ = 0;
    bool utf8_ = true;
    QString error_;
};

enum class LineEnd { CrLf, Lf };

// Writes the lines as UTF-8 without BOM, each followed by the line end, replacing
// the file atomically (temporary file beside it, flush, rename). On failure the old
// file stays as it was and error (when given) says why.
bool writeTextFile(const QString &path, const QStringList &lines, LineEnd lineEnd = LineEnd::CrLf,
                   QString *error = nullptr);

// One file of a set written together.
struct TextFileContent
{
    QString path;
    QStringList lines;
    // Gets the run bit wherever it is readable (scripts).
    bool executable = false;
};

// Writes several files as one: each is written in full to a temporary file beside
// it first, and only when all of them are complete are they renamed into place, in
// the given order. On a failure before the renames nothing changes and error (when
// given) says why.
bool writeTextFiles(const QList<TextFileContent> &files, LineEnd lineEnd = LineEnd::CrLf,
                    QString *error = nullptr);

} // namespace platform
