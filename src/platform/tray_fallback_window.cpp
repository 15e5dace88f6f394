#include "platform/tray_fallback_window.h"

#include "platform/tray_icon.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

namespace platform {

namespace {

constexpr int kSide = 32;

} // namespace

TrayFallbackWindow::TrayFallbackWindow(QIcon icon, const QString &tip, const QString &help,
                                       std::function<void(int)> report)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      icon_(std::move(icon)), report_(std::move(report))
{
    setObjectName(QStringLiteral("TrayFallbackWindow"));
    setWindowTitle(tip);
    setToolTip(help.isEmpty() ? tip : tip + QLatin1Char('\n') + help);
    setAccessibleName(tip);
    setAccessibleDescription(help);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFixedSize(kSide, kSide);
    rightPress_.setSingleShot(true);
    rightPress_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    connect(&rightPress_, &QTimer::timeout, this, [this] { report_(WM_RBUTTONDOWN); });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - kSide - 4, area.bottom() - kSide - 4);
    }
}

void TrayFallbackWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    icon_.paint(&painter, rect());
}

void TrayFallbackWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        report_(WM_LBUTTONDOWN);
    } else if (event->button() == Qt::RightButton && !rightPress_.isActive()) {
        // A second press while the first waits begins the double-click that follows.
        rightPress_.start();
    }
}

void TrayFallbackWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        report_(WM_LBUTTONUP);
    else if (event->button() == Qt::RightButton)
        report_(WM_RBUTTONUP);
}

void TrayFallbackWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        report_(WM_LBUTTONDBLCLK);
    } else if (event->button() == Qt::RightButton) {
        rightPress_.stop();
        report_(WM_RBUTTONDBLCLK);
    }
}

void TrayFallbackWindow::mouseMoveEvent(QMouseEvent *)
{
    report_(WM_MOUSEMOVE);
}

} // namespace platform
