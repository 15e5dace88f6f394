#include "position/position_preview.h"

#include "platform/screen_metrics.h"
#include "shell/named_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace position {

namespace {

// The marks' border width, in pixels.
constexpr int kMarkWidth = 5;
// The circle's diameter, in twips.
constexpr double kCircleTwips = 500;

// A line or a circle drawn with a wide black border; the mouse goes through it.
class MarkShape : public QWidget
{
public:
    enum class Kind { Line, Circle };

    MarkShape(QWidget *parent, Kind kind) : QWidget(parent), kind_(kind)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The line from a to b, in the parent's pixels.
    void setLine(QPointF a, QPointF b)
    {
        const int half = kMarkWidth / 2 + 1;
        setGeometry(QRectF(a, b).normalized().toAlignedRect().adjusted(-half, -half, half, half));
        line_ = QLineF(a - geometry().topLeft(), b - geometry().topLeft());
    }

    // The circle around centre, in the parent's pixels.
    void setCircle(QPointF centre, int diameter)
    {
        setGeometry(
                QRectF(centre.x() - diameter / 2.0, centre.y() - diameter / 2.0, diameter, diameter)
                        .toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, kMarkWidth, Qt::SolidLine, Qt::FlatCap));
        if (kind_ == Kind::Line) {
            painter.drawLine(line_);
            return;
        }
        const double inset = kMarkWidth / 2.0;
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

private:
    Kind kind_;
    QLineF line_;
};

using shell::named;

} // namespace

PositionPreview::PositionPreview(QWidget *parent, QWidget *dragLayer)
    : QWidget(parent), dragLayer_(dragLayer)
{
    named(this, QStringLiteral("Picture1"), QStringLiteral("画面"));
    setAutoFillBackground(true);

    shape2_ = named(new QWidget(this), QStringLiteral("Shape2"), QStringLiteral("壁紙の範囲"));
    shape2_->setAutoFillBackground(true);
    QPalette green = shape2_->palette();
    green.setColor(QPalette::Window, QColor(0, 255, 0));
    shape2_->setPalette(green);
    shape2_->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QString axisNames[] = {QStringLiteral("横"), QStringLiteral("縦")};
    for (size_t i = 0; i < 2; ++i) {
        const QString index = QStringLiteral("(%1)").arg(i);
        line1_[i]
                = named(new MarkShape(this, MarkShape::Kind::Line), QStringLiteral("Line1") + index,
                        axisNames[i] + QStringLiteral("の固定位置の線"));
        shape1_[i] = named(new MarkShape(this, MarkShape::Kind::Circle),
                           QStringLiteral("Shape1") + index,
                           axisNames[i] + QStringLiteral("の固定位置の円"));
    }

    // Over everything else, so the whole footprint can be dragged.
    image1_ = named(new QWidget(this), QStringLiteral("Image1"),
                    QStringLiteral("壁紙の範囲をドラッグ"));
    image1_->setCursor(Qt::SizeAllCursor);
    image1_->installEventFilter(this);

    outline_ = new QRubberBand(QRubberBand::Rectangle, dragLayer_);
    named(outline_, QStringLiteral("dragOutline"), QStringLiteral("ドラッグ中の壁紙の範囲"));
    outline_->hide();
}

void PositionPreview::setBackground(QColor colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void PositionPreview::setScale(double scale)
{
    scale_ = scale;
}

void PositionPreview::setDropHandler(std::function<void(const Drop &)> handler)
{
    dropHandler_ = std::move(handler);
}

QRect PositionPreview::toPreview(QRect r) const
{
    const Span x = position::toPreview(r.x(), r.width(), scale_);
    const Span y = position::toPreview(r.y(), r.height(), scale_);
    return QRect(x.start, y.start, x.length, y.length);
}

QPointF PositionPreview::toPreview(QPointF p) const
{
    return p * scale_;
}

void PositionPreview::draw(QRect footprint, Anchor x, Anchor y)
{
    const QRect shown = toPreview(footprint);
    shape2_->setGeometry(shown);
    image1_->setGeometry(shown);

    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const int diameter = m.toPixelsX(kCircleTwips);
    const AnchorMark marks[]
            = {horizontalMark(x, QRectF(footprint)), verticalMark(y, QRectF(footprint))};
    for (size_t i = 0; i < 2; ++i) {
        static_cast<MarkShape *>(line1_[i])->setLine(toPreview(marks[i].line.p1()),
                                                     toPreview(marks[i].line.p2()));
        static_cast<MarkShape *>(shape1_[i])->setCircle(toPreview(marks[i].circle), diameter);
    }
}

bool PositionPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != image1_
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragging_ = true;
        grab_ = mouse->position();
        outline_->setGeometry(QRect(image1_->mapTo(dragLayer_, QPoint(0, 0)), image1_->size()));
        outline_->show();
        outline_->raise();
        return true;
    }
    if (!dragging_)
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseMove) {
        outline_->move(dragLayer_->mapFromGlobal(mouse->globalPosition() - grab_).toPoint());
        return true;
    }
    if (type != QEvent::MouseButtonRelease || mouse->button() != Qt::LeftButton)
        return true;
    dragging_ = false;
    outline_->hide();
    const QPointF inHandle = image1_->mapFromGlobal(mouse->globalPosition());
    const QPointF inPreview = mapFromGlobal(mouse->globalPosition());
    // Dropped outside the preview (also on the footprint's hidden part beyond its edge),
    // nothing moves.
    if (!dropHandler_ || !QRectF(rect()).contains(inPreview))
        return true;
    const bool onFootprint = QRectF(image1_->rect()).contains(inHandle);
    dropHandler_({onFootprint, onFootprint ? inHandle : inPreview, grab_});
    return true;
}

} // namespace position
