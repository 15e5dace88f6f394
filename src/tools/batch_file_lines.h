#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace tools {

// The script maker's two files as lines: the script that copies or moves the
// selected pictures and the undo script, both POSIX sh (UTF-8, LF, run bit; the
// caller writes them). Each line of the command interpreter's batch file becomes one
// line of sh, in the same order, after a first line "#!/bin/sh". q(x) below is x
// single-quoted (shellQuote); every path is quoted and every command gets "--"
// before its paths, so no name can run anything. Only the stem pattern's ".*"
// stands outside the quotes.
//
//   "@ECHO text"        printf '%s\n' q(text)
//   "@ECHO."            echo
//   MkDir "D"           mkdir -- q(D)          fails on a folder that exists; the
//                                              script goes on
//   "@ECHO OFF" / "ON"  set +x / set -x        commands echoed from "ON" on
//   COPY "S" "T"        if T exists: says so and skips; else cp -p -- q(S) q(T)
//   XCOPY "P.*" "D\"    for each file f of q(P) q(P).* (a name "P.*" matches P
//                       itself too): if D/name exists, says so and skips; else
//                       cp -p -- f D/name
//   MOVE "S" "T"        if T exists: says so and skips; else mv -- q(S) q(T)
//   MOVE "P.*" "D\"     as XCOPY, with mv
//   DEL "T"             rm -f -- q(T) only when T is a plain file with the same
//                       bytes as S and not S itself; else, when T is there, says
//                       it is kept
//   DEL "P.*"           each file f of q(P) q(P).*, removed only when it has the
//                       same bytes as the source folder's file of that name and
//                       is not that file itself
//   MOVE "T" "S" (undo) if S exists: says so and leaves T; else mv -- q(T) q(S)
//   MOVE "P.*" "D\" (undo)  each file f of the pattern, moved back only where the
//                       source folder has no file of its name
//   RmDir "D"           rmdir -- q(D)          fails on a folder that is not empty;
//                                              the script goes on
//
// Neither script ever replaces a file: a picture whose target exists is skipped
// and stays, and the undo script removes only exact copies of a source and moves
// back only to a free place, so the file found at a target is left alone.

// What the command read from the list and the dialog.
struct BatchInput
{
    QString listFilePath; // ListFilePath, shown in the heading lines
    QString dest; // destination folder, ending in "/"
    bool keep = true; // keep the source folders below the destination
    bool copy = true; // copy rather than move
    bool stem = true; // also the files of the same name with other extensions
    int first = -1; // SelFirst
    int last = -1; // SelLast
    // The selected entries of the range, in list order: row and source path.
    struct Picture
    {
        int row = 0;
        QString source;
    };
    QList<Picture> pictures;
};

struct BatchFileLines
{
    QStringList batch;
    QStringList undo;
    // The folders made by the script, in the order of their MkDir lines.
    QStringList BatchDirs;
};

// The beginning of path up to and including the n-th "/" after the root "/"
// (the search starts at the second character); "" when there are fewer.
// "/work/pics/a.jpg": n = 1 gives "/work/", 2 gives "/work/pics/", 3 gives "".
QString PathPrefix(const QString &path, int n);

// Appends folder unless BatchDirs holds it already (exact text, letter case counts).
void AddBatchDir(QStringList &BatchDirs, int16_t &BatchDirCount, const QString &folder);

// Where a picture goes: the destination, with the source's folders below the root
// when keep is on, and the picture's file name.
QString targetPath(const QString &source, const QString &dest, bool keep);

// The first name that cannot go into a script (it holds a line break), if any.
std::optional<QString> unscriptableName(const BatchInput &input);

// Both files' lines. progress gets the progress bar's values as the two passes over
// the range reach rows divisible by 20 (the total is twice the range's length).
BatchFileLines batchFileLines(const BatchInput &input,
                              const std::function<void(int32_t)> &progress = {});

} // namespace tools
