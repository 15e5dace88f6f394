#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace qp {

// Reads a byte string as a stream of bits, the most significant bit of each byte
// first. Past the end it gives zeros and remembers that it ran out.
class BitReader
{
public:
    explicit BitReader(QByteArrayView bytes) : bytes_(bytes) { }

    int bit()
    {
        if (position_ >= bytes_.size() * 8) {
            overrun_ = true;
            return 0;
        }
        const auto byte = static_cast<uchar>(bytes_[position_ / 8]);
        const int value = (byte >> (7 - position_ % 8)) & 1;
        ++position_;
        return value;
    }
    // Up to 31 bits, the first read the most significant.
    quint32 bits(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 1) | quint32(bit());
        return value;
    }
    bool overrun() const { return overrun_; }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
    bool overrun_ = false;
};

} // namespace qp
