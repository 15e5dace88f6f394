#include "qp/qp_save_hint.h"

#include "platform/desktop/scaled_rect.h"

#include <algorithm>

namespace qp {

namespace {

qint64 halfDown(qint64 v)
{
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

qint64 halfUp(qint64 v)
{
    return -halfDown(-v);
}

// The visible span [first, last) of one side of the picture.
std::pair<qint64, qint64> visibleSpan(qint64 side, qint64 screen, qint64 anchor, qint64 share)
{
    // The origin is (anchor - share * side) / 2; the screen shows [-origin, screen - origin).
    const qint64 twiceOrigin = anchor - share * side;
    const qint64 first = halfDown(-twiceOrigin) - kAreaMargin;
    const qint64 last = halfUp(2 * screen - twiceOrigin) + kAreaMargin;
    return {std::clamp<qint64>(first, 0, side), std::clamp<qint64>(last, 0, side)};
}

} // namespace

QSize scaledSize(QSize picture, const SaveHint &hint)
{
    const bool fit = hint.kind == SaveHint::Kind::Fit;
    if ((!fit && hint.kind != SaveHint::Kind::Fill) || picture.isEmpty() || hint.box.isEmpty())
        return picture;
    // The desktop's own rule, so that the box's screen shows the saved bitmap unscaled.
    const QSize scaled
            = platform::scaledRect(picture, hint.box,
                                   fit ? platform::ScaleMode::Fit : platform::ScaleMode::Fill)
                      .size();
    return scaled.width() < picture.width() ? scaled : picture;
}

int jpegScaleDenominator(QSize picture, const SaveHint &hint)
{
    const QSize target = scaledSize(picture, hint);
    for (const int denominator : {8, 4, 2}) {
        const int width = (picture.width() + denominator - 1) / denominator;
        const int height = (picture.height() + denominator - 1) / denominator;
        if (width >= target.width() && height >= target.height())
            return denominator;
    }
    return 1;
}

QRect visibleArea(QSize picture, const SaveHint &hint)
{
    if (hint.kind != SaveHint::Kind::Area || hint.box.isEmpty())
        return QRect(QPoint(0, 0), picture);
    const auto [left, right]
            = visibleSpan(picture.width(), hint.box.width(), hint.anchor.x(), hint.share.x());
    const auto [top, bottom]
            = visibleSpan(picture.height(), hint.box.height(), hint.anchor.y(), hint.share.y());
    if (left >= right || top >= bottom)
        return {};
    return QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
}

} // namespace qp
