#include "changer/decode_hint.h"

#include <algorithm>

namespace changer {

namespace {

// One axis of an assigned position: the anchor and share that give its origin.
std::pair<int, int> assignedAxis(int16_t mode, int16_t offset, int screen)
{
    switch (mode) {
    case 1: // left or top edge at offset (-1 for 0: within the margin)
        return {2 * offset, 0};
    case 2: // right or bottom edge offset in from the screen's
        return {2 * (screen - offset), 2};
    case 0: // centre at offset
        return {2 * offset, 1};
    default: // origin 0
        return {0, 0};
    }
}

} // namespace

DecodeHint decodeHintFor(const DecodeHintInput &input)
{
    using Placement = DecodeHintInput::Placement;
    QSize largest = input.primary;
    bool sameSizes = true;
    for (const QSize &monitor : input.monitors) {
        largest = largest.expandedTo(monitor);
        sameSizes = sameSizes && monitor == input.primary;
    }
    DecodeHint hint;
    if (largest.isEmpty())
        return hint;
    switch (input.placement) {
    case Placement::Tiled:
        return hint;
    case Placement::Fit:
    case Placement::Fill:
        hint.kind = input.placement == Placement::Fit ? DecodeHint::Kind::Fit
                                                      : DecodeHint::Kind::Fill;
        hint.box = largest;
        return hint;
    case Placement::Centred:
        // Each monitor centres it on itself: the largest sees the most.
        hint.kind = DecodeHint::Kind::Area;
        hint.box = largest;
        hint.anchor = QPoint(largest.width(), largest.height());
        hint.share = QPoint(1, 1);
        return hint;
    case Placement::Assigned: {
        if (!sameSizes || input.primary.isEmpty())
            return hint;
        const auto [anchorX, shareX]
                = assignedAxis(input.posModeX, input.posX, input.primary.width());
        const auto [anchorY, shareY]
                = assignedAxis(input.posModeY, input.posY, input.primary.height());
        hint.kind = DecodeHint::Kind::Area;
        hint.box = input.primary;
        hint.anchor = QPoint(anchorX, anchorY);
        hint.share = QPoint(shareX, shareY);
        return hint;
    }
    }
    return hint;
}

QString saveForCommand(const DecodeHint &hint)
{
    const QString box = QStringLiteral("%1,%2").arg(hint.box.width()).arg(hint.box.height());
    switch (hint.kind) {
    case DecodeHint::Kind::Whole:
        break;
    case DecodeHint::Kind::Fit:
        return QStringLiteral("[SaveFor(FIT,%1)]").arg(box);
    case DecodeHint::Kind::Fill:
        return QStringLiteral("[SaveFor(FILL,%1)]").arg(box);
    case DecodeHint::Kind::Area:
        return QStringLiteral("[SaveFor(AREA,%1,%2,%3,%4,%5)]")
                .arg(box)
                .arg(hint.anchor.x())
                .arg(hint.share.x())
                .arg(hint.anchor.y())
                .arg(hint.share.y());
    }
    return {};
}

QString withDecodeHint(const QString &command, const DecodeHint &hint)
{
    const QString saveFor = saveForCommand(hint);
    if (saveFor.isEmpty())
        return command;
    // Our commands put the path last in FileOpenEx and FileOpen: the first opening
    // bracket of either is the command's own.
    qsizetype at = -1;
    for (const QLatin1String open : {QLatin1String("[FileOpenEx("), QLatin1String("[FileOpen(")}) {
        const qsizetype found = command.indexOf(open);
        if (found >= 0 && (at < 0 || found < at))
            at = found;
    }
    if (at < 0)
        return command;
    QString hinted = command;
    hinted.insert(at, saveFor);
    return hinted;
}

} // namespace changer
