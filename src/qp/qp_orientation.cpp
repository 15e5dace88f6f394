#include "qp/qp_orientation.h"

#include <array>

namespace qp {

Transform exifTransform(int orientation)
{
    switch (orientation) {
    case 2:
        return {false, true, false};
    case 3:
        return {false, true, true};
    case 4:
        return {false, false, true};
    case 5:
        return {true, false, false};
    case 6:
        return {true, false, true};
    case 7:
        return {true, true, true};
    case 8:
        return {true, true, false};
    default:
        return {};
    }
}

Transform rotationTransform(Rotation rotation)
{
    switch (rotation) {
    case Rotation::Left:
        return {true, true, false};
    case Rotation::Right:
        return {true, false, true};
    case Rotation::None:
        break;
    }
    return {};
}

Transform combine(Transform first, Transform second)
{
    // The eight candidates checked on a small grid whose sides differ, which tells
    // every transform apart.
    const QSize source(2, 3);
    const QSize middle = first.resultSize(source);
    const QSize result = second.resultSize(middle);
    for (int bits = 0; bits < 8; ++bits) {
        const Transform candidate{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
        if (candidate.resultSize(source) != result)
            continue;
        bool same = true;
        for (int y = 0; y < result.height() && same; ++y) {
            for (int x = 0; x < result.width() && same; ++x) {
                const QPoint viaMiddle = second.sourceOf(x, y, middle);
                same = candidate.sourceOf(x, y, source)
                        == first.sourceOf(viaMiddle.x(), viaMiddle.y(), source);
            }
        }
        if (same)
            return candidate;
    }
    return {};
}

} // namespace qp
