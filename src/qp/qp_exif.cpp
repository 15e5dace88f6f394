#include "qp/qp_exif.h"

#include <QtEndian>

namespace qp {

int exifOrientation(QByteArrayView app1)
{
    constexpr qsizetype tiffStart = 6;
    if (app1.size() < tiffStart + 8 || !app1.startsWith(QByteArrayView("Exif\0\0", 6)))
        return 1;
    const QByteArrayView tiff = app1.sliced(tiffStart);
    const auto *base = reinterpret_cast<const uchar *>(tiff.data());
    bool little = false;
    if (tiff.startsWith("II"))
        little = true;
    else if (!tiff.startsWith("MM"))
        return 1;
    const auto u16 = [&](qsizetype at) -> quint32 {
        return little ? qFromLittleEndian<quint16>(base + at) : qFromBigEndian<quint16>(base + at);
    };
    const auto u32 = [&](qsizetype at) -> quint32 {
        return little ? qFromLittleEndian<quint32>(base + at) : qFromBigEndian<quint32>(base + at);
    };
    if (u16(2) != 42)
        return 1;
    const quint32 directory = u32(4);
    if (directory > quint32(tiff.size() - 2))
        return 1;
    const quint32 entries = u16(directory);
    for (quint32 i = 0; i < entries; ++i) {
        const qsizetype entry = qsizetype(directory) + 2 + qsizetype(i) * 12;
        if (entry + 12 > tiff.size())
            return 1;
        // Tag 0x0112, type SHORT, one value kept in the entry itself.
        if (u16(entry) == 0x0112) {
            if (u16(entry + 2) != 3 || u32(entry + 4) != 1)
                return 1;
            const quint32 value = u16(entry + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

} // namespace qp
