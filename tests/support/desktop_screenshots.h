#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace testing_support {

// Whether two colours differ by at most a few steps in each channel (a desktop drawn
// through a graphics stack may round).
bool nearColour(QRgb shown, QRgb expected);

// Checks of a real desktop's screenshot, one monitor (its place in the screenshot) at a
// time, of the pictures Kaleidon composes for it: each monitor shows what a single screen
// of its size would show.

// A picture of one colour centred on the monitor, the background colour around it.
void expectCentredPicture(const QImage &shown, const QRect &monitor, QSize size, QRgb colour,
                          QRgb background);

// The colour at p of the monitor tiled with the picture from where a centred one would sit.
QRgb tiledPixel(const QImage &tile, const QRect &monitor, QPoint p);

// The monitor tiled so, at every 11th pixel across and 7th down outside the skipped
// places; the first five wrong pixels are failures.
void expectTiledPicture(const QImage &shown, const QRect &monitor, const QImage &tile,
                        const QList<QRect> &skipped);

} // namespace testing_support
