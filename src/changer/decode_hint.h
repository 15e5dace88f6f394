#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace changer {

// What a change's picture is saved for, so that the viewer decodes no more than the
// desktop shows (sent as "[SaveFor(...)]" to viewers this program started only; any
// other viewer saves the whole picture, which shows the same).
struct DecodeHint
{
    enum class Kind {
        Whole, // every pixel (tiled entries; anything not known to be cut)
        Fit, // scaled into box, aspect kept
        Fill, // scaled to cover box, aspect kept
        Area, // at its size: only what the screens show
    };

    Kind kind = Kind::Whole;
    // Fit, Fill: the largest monitor's size. Area: the screens' largest width and height.
    QSize box;
    // Area, per axis: the picture's origin is (anchor - share * side) / 2 pixels.
    QPoint anchor;
    QPoint share;

    bool operator==(const DecodeHint &) const = default;
};

// How the entry being applied is placed, and on what.
struct DecodeHintInput
{
    enum class Placement { Tiled, Centred, Assigned, Fit, Fill };

    Placement placement = Placement::Tiled;
    QSize primary; // the screen the origins are worked out for
    std::vector<QSize> monitors; // every monitor's size (the primary among them)
    // Assigned: the anchors and offsets of PlacementInput (0 centre, 1 left or top edge,
    // 2 right or bottom edge), in pixels.
    int16_t posModeX = 0;
    int16_t posModeY = 0;
    int16_t posX = 0;
    int16_t posY = 0;
};

// The hint for one change. For fit and fill: the box is the largest monitor (each
// monitor scales the saved picture again to its own size). An assigned position on
// monitors of different sizes gets Whole: the desktop may centre it on each.
DecodeHint decodeHintFor(const DecodeHintInput &input);

// "[SaveFor(FIT,w,h)]", "[SaveFor(FILL,w,h)]" or
// "[SaveFor(AREA,w,h,anchorX,shareX,anchorY,shareY)]"; empty for Whole.
QString saveForCommand(const DecodeHint &hint);

// The command with the hint's SaveFor put before its first FileOpenEx or FileOpen, so it
// holds for that picture; the command itself when the hint is Whole or it opens nothing.
QString withDecodeHint(const QString &command, const DecodeHint &hint);

} // namespace changer
