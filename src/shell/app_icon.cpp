#include "shell/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace shell {

namespace {

QPixmap drawIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    const double r = side * 0.46;
    painter.setPen(QPen(QColor(40, 40, 90), side / 32.0));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawEllipse(QPointF(0, 0), r, r);
    // Six mirrored petals, as seen through a kaleidoscope.
    const std::array<QColor, 3> colours{QColor(220, 60, 90), QColor(60, 140, 220),
                                        QColor(240, 190, 40)};
    for (int i = 0; i < 6; ++i) {
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.quadTo(r * 0.55, -r * 0.35, r * 0.9, 0);
        petal.quadTo(r * 0.55, r * 0.35, 0, 0);
        painter.setBrush(colours[static_cast<size_t>(i % 3)]);
        painter.setPen(Qt::NoPen);
        painter.drawPath(petal);
        painter.rotate(60);
    }
    return pixmap;
}

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int side : {16, 22, 32, 48, 64})
        icon.addPixmap(drawIcon(side));
    return icon;
}

} // namespace shell
