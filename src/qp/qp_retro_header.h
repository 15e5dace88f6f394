#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <optional>

namespace qp::retro {

// Bounds-checked field readers over a file's bytes.
inline std::optional<quint32> u8(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at >= b.size())
        return std::nullopt;
    return static_cast<uchar>(b[at]);
}
inline std::optional<quint32> le16(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return std::nullopt;
    return qFromLittleEndian<quint16>(b.data() + at);
}
inline std::optional<quint32> le32(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(b.data() + at);
}
inline std::optional<quint32> be16(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return std::nullopt;
    return qFromBigEndian<quint16>(b.data() + at);
}

// Just past the first `byte` at or after `from`; nothing when there is none.
inline std::optional<qsizetype> after(QByteArrayView b, qsizetype from, char byte)
{
    const qsizetype at = from < b.size() ? b.indexOf(byte, from) : -1;
    if (at < 0)
        return std::nullopt;
    return at + 1;
}

// The comment that Pi and PIC files begin with: text up to an EOF byte (0x1a), then
// filler up to a zero byte. Where the header proper starts.
inline std::optional<qsizetype> afterComment(QByteArrayView b, qsizetype from)
{
    const auto eof = after(b, from, '\x1a');
    return eof ? after(b, *eof, '\0') : std::nullopt;
}

} // namespace qp::retro
