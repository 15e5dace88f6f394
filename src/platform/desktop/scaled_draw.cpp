#include "platform/desktop/scaled_draw.h"

#include "platform/desktop/bitmap.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace platform {

namespace {

// The source pixels one screen pixel is made of along one axis, with their weights
// (summing to 1).
struct Taps
{
    std::vector<int> first; // per screen pixel: its first source pixel
    std::vector<int> start; // per screen pixel: its first weight in weights
    std::vector<int> count; // per screen pixel: how many source pixels
    std::vector<float> weights;

    int end(size_t i) const { return first[i] + count[i]; }
};

// The taps of the screen pixels [from, to) of a side scaled from source to target pixels.
Taps axisTaps(int source, int target, int from, int to)
{
    Taps taps;
    const auto n = static_cast<size_t>(to - from);
    taps.first.reserve(n);
    taps.start.reserve(n);
    taps.count.reserve(n);
    const double step = static_cast<double>(source) / target; // source pixels per screen pixel
    for (int d = from; d < to; ++d) {
        taps.start.push_back(static_cast<int>(taps.weights.size()));
        if (target <= source) {
            // Area averaging: each source pixel by how much of it the screen pixel covers.
            const double lo = d * step;
            const double hi = std::min<double>(source, (d + 1) * step);
            const int i0 = std::min(source - 1, static_cast<int>(lo));
            int i = i0;
            for (; i < source && i < hi; ++i) {
                const double overlap = std::min<double>(i + 1, hi) - std::max<double>(i, lo);
                taps.weights.push_back(static_cast<float>(overlap / step));
            }
            taps.first.push_back(i0);
            taps.count.push_back(std::max(1, i - i0));
            if (i == i0)
                taps.weights.push_back(1.0F);
        } else {
            // Bilinear: the two source pixels around the screen pixel's centre.
            const double c = std::clamp((d + 0.5) * step - 0.5, 0.0, source - 1.0);
            const int i0 = static_cast<int>(c);
            const auto f = static_cast<float>(c - i0);
            taps.first.push_back(i0);
            if (i0 + 1 < source && f > 0) {
                taps.count.push_back(2);
                taps.weights.push_back(1.0F - f);
                taps.weights.push_back(f);
            } else {
                taps.count.push_back(1);
                taps.weights.push_back(1.0F);
            }
        }
    }
    return taps;
}

// One source row scaled across: red, green, blue per screen column.
using ScaledRow = std::vector<float>;

} // namespace

bool drawScaled(BitmapRows &picture, const QRect &target, QImage &out)
{
    const QRect visible = target.intersected(out.rect());
    const QSize source = picture.size();
    if (out.format() != QImage::Format_RGB32)
        return false;
    if (visible.isEmpty() || source.isEmpty())
        return true;
    const Taps columns = axisTaps(source.width(), target.width(), visible.left() - target.left(),
                                  visible.right() + 1 - target.left());
    const Taps rows = axisTaps(source.height(), target.height(), visible.top() - target.top(),
                               visible.bottom() + 1 - target.top());
    const int x0 = columns.first.front();
    const int x1 = columns.end(columns.first.size() - 1);
    const auto width = static_cast<size_t>(visible.width());

    std::vector<QRgb> span(static_cast<size_t>(x1 - x0));
    std::deque<ScaledRow> cache; // source rows cacheFirst, cacheFirst + 1, …
    int cacheFirst = rows.first.front();
    ScaledRow sum(width * 3);
    for (size_t y = 0; y < rows.first.size(); ++y) {
        // Rows above this screen row's first are needed no more.
        while (!cache.empty() && cacheFirst < rows.first[y]) {
            cache.pop_front();
            ++cacheFirst;
        }
        if (cache.empty())
            cacheFirst = rows.first[y];
        while (cacheFirst + static_cast<int>(cache.size()) < rows.end(y)) {
            const int sy = cacheFirst + static_cast<int>(cache.size());
            if (!picture.readSpan(sy, x0, x1 - x0, span.data()))
                return false;
            ScaledRow scaled(width * 3);
            for (size_t x = 0; x < width; ++x) {
                float r = 0;
                float g = 0;
                float b = 0;
                const float *w = columns.weights.data() + columns.start[x];
                const QRgb *p = span.data() + (columns.first[x] - x0);
                for (int k = 0; k < columns.count[x]; ++k) {
                    r += w[k] * static_cast<float>(qRed(p[k]));
                    g += w[k] * static_cast<float>(qGreen(p[k]));
                    b += w[k] * static_cast<float>(qBlue(p[k]));
                }
                scaled[3 * x] = r;
                scaled[3 * x + 1] = g;
                scaled[3 * x + 2] = b;
            }
            cache.push_back(std::move(scaled));
        }
        std::fill(sum.begin(), sum.end(), 0.0F);
        const float *w = rows.weights.data() + rows.start[y];
        for (int k = 0; k < rows.count[y]; ++k) {
            const ScaledRow &row = cache[static_cast<size_t>(rows.first[y] + k - cacheFirst)];
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += w[k] * row[i];
        }
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(visible.top() + static_cast<int>(y)))
                + visible.left();
        const auto channel = [](float v) {
            return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
        };
        for (size_t x = 0; x < width; ++x)
            line[x] = qRgb(channel(sum[3 * x]), channel(sum[3 * x + 1]), channel(sum[3 * x + 2]));
    }
    return true;
}

} // namespace platform
