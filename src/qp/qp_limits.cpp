#include "qp/qp_limits.h"

namespace qp {

QString sizeProblem(qint64 width, qint64 height, double bytesPerPixel, qint64 otherBytes)
{
    const QString picture = QStringLiteral("picture of %1×%2 pixels").arg(width).arg(height);
    // In floating point: sides of a hostile header multiply past 64 bits.
    const double pixels = double(width) * double(height);
    if (pixels * bytesPerPixel + double(otherBytes) > double(kMaxDecodedBytes))
        return QStringLiteral("%1 is larger than the memory limit").arg(picture);
    if (pixels > double(kMaxPixels))
        return QStringLiteral("%1 has more than the %2 pixels (16384×16384) a picture may have")
                .arg(picture)
                .arg(kMaxPixels);
    return {};
}

} // namespace qp
