#include "platform/desktop/scaled_rect.h"

#include <algorithm>

namespace platform {

namespace {

// The longest side a scaled picture gets: far beyond any screen, and every sum of two
// sides still fits an int.
constexpr qint64 kLongestSide = qint64{1} << 30;

// a * b / c rounded half up, held between 1 and kLongestSide; all positive.
int scaledSide(qint64 a, qint64 b, qint64 c)
{
    const qint64 v = (2 * a * b + c) / (2 * c);
    return static_cast<int>(std::clamp<qint64>(v, 1, kLongestSide));
}

} // namespace

QRect scaledRect(QSize picture, QSize screen, ScaleMode mode)
{
    if (picture.isEmpty() || screen.isEmpty())
        return {};
    const qint64 pw = picture.width();
    const qint64 ph = picture.height();
    const qint64 sw = screen.width();
    const qint64 sh = screen.height();
    // The picture is at least as wide as the screen for its height.
    const bool wider = pw * sh >= ph * sw;
    // Fit matches the sides of the wider axis, fill those of the other.
    const bool matchWidth = wider == (mode == ScaleMode::Fit);
    const int w = matchWidth ? screen.width() : scaledSide(pw, sh, ph);
    const int h = matchWidth ? scaledSide(ph, sw, pw) : screen.height();
    return {(screen.width() - w) / 2, (screen.height() - h) / 2, w, h};
}

} // namespace platform
