#pragma once

#include "position/position_geometry.h"

#include <QPointF>
#include <QWidget>
#include <array>
#include <functional>

class QRubberBand;

namespace position {

// Picture1 of the position dialog: the screen in miniature. It shows the picture's
// footprint (Shape2), the transparent handle over it that the user drags (Image1) and
// the marks of the two anchors (Line1 and Shape1, horizontal then vertical). It draws
// in screen pixels, mapped to its own pixels by one scale.
class PositionPreview : public QWidget
{
public:
    // A drag that ended on the preview: where, in its own pixels or (on the footprint)
    // in the footprint's, and where the pointer went down inside the footprint.
    struct Drop
    {
        bool onFootprint = false;
        QPointF at;
        QPointF grab;
    };

    // dragLayer: the widget over which the drag outline moves (the dialog).
    PositionPreview(QWidget *parent, QWidget *dragLayer);

    void setBackground(QColor colour);
    // Preview pixels per screen pixel.
    void setScale(double scale);
    double scale() const { return scale_; }
    // Places the footprint (screen pixels) and the two anchors' marks.
    void draw(QRect footprint, Anchor x, Anchor y);
    void setDropHandler(std::function<void(const Drop &)> handler);

    QWidget *footprint() const { return shape2_; }
    QWidget *handle() const { return image1_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect toPreview(QRect screenRect) const;
    QPointF toPreview(QPointF screenPoint) const;

    QWidget *dragLayer_;
    double scale_ = 1;
    QWidget *shape2_;
    std::array<QWidget *, 2> line1_{};
    std::array<QWidget *, 2> shape1_{};
    QWidget *image1_;
    QRubberBand *outline_;
    bool dragging_ = false;
    QPointF grab_;
    std::function<void(const Drop &)> dropHandler_;
};

} // namespace position
