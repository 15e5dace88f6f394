#include "platform/desktop/scene.h"

#include "platform/desktop/bitmap.h"
#include "platform/screen_metrics.h"

#include <QPainter>

namespace platform {

DesktopScene::DesktopScene(const DesktopLayout &layout, BitmapRows *picture, QSize primary)
    : layout_(layout), picture_(picture), primary_(primary)
{ }

DesktopLayout DesktopScene::layoutFor(QSize monitor) const
{
    DesktopLayout layout = layout_;
    if (!picture_)
        return layout;
    const QSize size = picture_->size();
    layout.originX = monitorOrigin(layout.originX, primary_.width(), monitor.width(), size.width());
    layout.originY
            = monitorOrigin(layout.originY, primary_.height(), monitor.height(), size.height());
    return layout;
}

bool DesktopScene::composeMonitor(const DesktopMonitor &monitor, QImage &out)
{
    if (!composeDesktop(layoutFor(monitor.rect.size()), picture_, monitor.rect.size(), out)) {
        if (out.isNull())
            return false;
        pictureFailed_ = true;
    }
    return true;
}

bool DesktopScene::compose(const QRect &canvas, const std::vector<DesktopMonitor> &monitors,
                           QImage &out)
{
    // The usual case: one monitor that is the whole canvas.
    if (monitors.size() == 1 && monitors.front().rect == canvas)
        return composeMonitor(monitors.front(), out);
    out = QImage(canvas.size(), QImage::Format_RGB32);
    if (out.isNull())
        return false;
    out.fill(layout_.background);
    QPainter painter(&out);
    for (const DesktopMonitor &monitor : monitors) {
        QImage part;
        if (!composeMonitor(monitor, part))
            return false;
        painter.drawImage(monitor.rect.topLeft() - canvas.topLeft(), part);
    }
    return true;
}

QSize primaryScreenSize()
{
    const ScreenMetrics metrics = ScreenMetrics::primary();
    return {metrics.widthPixels, metrics.heightPixels};
}

} // namespace platform
