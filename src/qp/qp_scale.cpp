#include "qp/qp_scale.h"

#include "qp/qp_memory.h"

#include <algorithm>
#include <vector>

namespace qp {

namespace {

// Where one source pixel goes along an axis: into result pixel `first` with weight
// `head`, and the rest of its weight (`whole` - head) into the next one. Weights are
// in units where a source pixel is `whole` (the result's side) long and a result pixel
// the source's side long.
struct Share
{
    int first = 0;
    qint64 head = 0;
};

std::vector<Share> shares(int source, int result)
{
    std::vector<Share> out(static_cast<size_t>(source));
    for (int i = 0; i < source; ++i) {
        const qint64 start = qint64{i} * result;
        const auto first = static_cast<int>(start / source);
        const qint64 boundary = qint64{first + 1} * source;
        out[static_cast<size_t>(i)] = {first, std::min<qint64>(result, boundary - start)};
    }
    return out;
}

} // namespace

QImage areaAveraged(const QImage &picture, QSize size)
{
    const int width = picture.width();
    const int height = picture.height();
    const int w = std::min(size.width(), width);
    const int h = std::min(size.height(), height);
    if (w == width && h == height)
        return picture;
    QImage result = largeImage(QSize(w, h), QImage::Format_BGR888);
    if (result.isNull() || w <= 0 || h <= 0)
        return result;
    const std::vector<Share> across = shares(width, w);
    const std::vector<Share> down = shares(height, h);
    const auto channels = static_cast<size_t>(w) * 3;
    std::vector<quint32> row(channels);
    // Sums for the result row being filled and the one after it.
    std::vector<quint64> current(channels, 0);
    std::vector<quint64> next(channels, 0);
    const quint64 total = quint64(width) * quint64(height);
    int filled = 0;
    const auto finishRow = [&] {
        uchar *out = result.scanLine(filled);
        for (size_t c = 0; c < channels; ++c)
            out[c] = static_cast<uchar>((current[c] + total / 2) / total);
        std::swap(current, next);
        std::fill(next.begin(), next.end(), 0);
        ++filled;
    };
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const uchar *in = picture.constScanLine(y);
        for (int x = 0; x < width; ++x, in += 3) {
            const Share s = across[static_cast<size_t>(x)];
            const auto tail = static_cast<quint32>(w - s.head);
            const auto head = static_cast<quint32>(s.head);
            quint32 *to = row.data() + static_cast<size_t>(s.first) * 3;
            for (int c = 0; c < 3; ++c) {
                to[c] += head * in[c];
                if (tail != 0)
                    to[c + 3] += tail * in[c];
            }
        }
        const Share s = down[static_cast<size_t>(y)];
        while (filled < s.first)
            finishRow();
        const auto tail = static_cast<quint64>(h - s.head);
        const auto head = static_cast<quint64>(s.head);
        for (size_t c = 0; c < channels; ++c) {
            current[c] += head * row[c];
            next[c] += tail * row[c];
        }
    }
    while (filled < h)
        finishRow();
    return result;
}

} // namespace qp
