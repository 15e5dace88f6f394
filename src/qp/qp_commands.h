#pragma once

#include "qp/qp_save_hint.h"

#include <QList>
#include <QString>
#include <optional>

namespace qp {

enum class Rotation { None, Left, Right };

// One command of a command string, checked for its arguments.
struct Command
{
    enum class Verb { IconQP, FileOpenEx, FileOpen, FileSaveEx, ExitQP, SaveFor };

    Verb verb = Verb::ExitQP;
    QString path; // FileOpenEx, FileOpen, FileSaveEx
    Rotation rotation = Rotation::None; // FileOpenEx
    bool iconic = false; // IconQP(ON)
    // SaveFor: what the picture the same string opens next is saved for.
    //   SaveFor(FIT,width,height), SaveFor(FILL,width,height): scaled into or over the box;
    //   SaveFor(AREA,width,height,anchorX,shareX,anchorY,shareY): shown at its size on
    //   screens up to width×height (see SaveHint). Numbers are decimal, "-" before a
    //   negative anchor.
    SaveHint hint;

    bool operator==(const Command &) const = default;
};

// Parses a command string: commands in square brackets back to back ("[A()][B("x")]"),
// or one bare command ("ExitQP()"). A path stands between double quotes, a quote inside
// written twice; a bare number may have a "-" before it. Command names and bare words are matched
// without regard to case. Nothing is returned for a string that does not parse as a whole; error
// says why.
std::optional<QList<Command>> parseCommands(const QString &text, QString *error);

} // namespace qp
