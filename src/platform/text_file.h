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
// CP932, lines ended by LF or CR LF. Only a regular file is read (links followed): a
// folder, a named pipe, a device or a socket is refused without being opened, as is a
// file larger than the reader's limit, so no open or read ever waits. The file is read
// a piece at a time, as the lines are asked for, and never past the limit (a file that
// grows while it is read ends there, as it does at a read error).
class TextFileReader
{
public:
    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;

    // Opens path for reading, a file of at most limit bytes. False when it cannot be read
    // or is refused: errorString says why, naming the file, and refused() tells a
    // refusal (not a regular file, or too large) from a file that cannot be read.
    bool open(const QString &path, qint64 limit);
    QString errorString() const { return error_; }
    bool refused() const { return refused_; }
    bool atEnd() const;
    // The next line. The code page is decided for the whole file, so the first line that
    // is not plain ASCII has the rest of the file looked over once (not kept).
    QString readLine();
    // Reads the next line and tells whether it is the ASCII text: both code pages read
    // plain ASCII alike, so the first line is checked without looking further.
    bool readLineIs(QLatin1StringView text);
    // Bytes consumed so far, and the file's length, for progress.
    qint64 position() const { return pos_; }
    qint64 size() const { return size_; }

private:
    enum class CodePage { Undecided, Utf8, Cp932 };

    void close();
    bool fill();
    QByteArray nextLine();
    CodePage wholeFileCodePage() const;

    int fd_ = -1;
    qint64 limit_ = 0;
    qint64 size_ = 0;
    // Where the text begins (after a byte order mark), bytes read from the file, bytes
    // consumed by the lines read.
    qint64 start_ = 0;
    qint64 read_ = 0;
    qint64 pos_ = 0;
    bool ended_ = false;
    QByteArray buffer_;
    qsizetype bufferPos_ = 0;
    CodePage codePage_ = CodePage::Undecided;
    bool refused_ = false;
    QString name_;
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
