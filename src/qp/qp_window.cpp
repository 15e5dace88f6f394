#include "qp/qp_window.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace qp {

namespace {

const QString kTitle = QStringLiteral("qp");
constexpr QSize kFirstSize(320, 240);

QString rectangle(const QRect &frame)
{
    return QStringLiteral("%1,%2,%3,%4")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.x() + frame.width())
            .arg(frame.y() + frame.height());
}

} // namespace

PictureWidget::PictureWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::setPicture(const QImage &picture)
{
    picture_ = picture;
    setFixedSize(picture.isNull() ? QSize(0, 0) : picture.size());
    update();
}

void PictureWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

ViewerWindow::ViewerWindow() : picture_(new PictureWidget)
{
    setObjectName(QStringLiteral("QpWindow"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(picture_);
    setWindowTitle(kTitle);
    resize(kFirstSize);
}

void ViewerWindow::showPicture(const QImage &picture, const QString &fileName)
{
    picture_->setPicture(picture);
    setWindowTitle(fileName);
    QSize size = picture.size();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size.expandedTo(QSize(64, 64)));
}

void ViewerWindow::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (restored_ && !isMinimized())
        restored_();
}

void ViewerWindow::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && restored_ && isVisible() && !isMinimized())
        restored_();
}

void ViewerWindow::clearPicture()
{
    picture_->setPicture(QImage());
    setWindowTitle(kTitle);
}

QString ViewerWindow::rectangleText() const
{
    return rectangle(frameGeometry());
}

QString ViewerWindow::unmadeRectangleText()
{
    return rectangle(QRect(QPoint(0, 0), kFirstSize));
}

} // namespace qp
