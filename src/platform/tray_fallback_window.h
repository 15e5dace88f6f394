#pragma once

#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace platform {

// Stands in for the notification area when none exists: a small frameless,
// always-on-top tool window in the screen's bottom-right corner that shows the
// icon and reports presses, releases and double-clicks of both buttons. A right
// press is reported once the double-click interval has passed without a second
// one, so a right double-click is reported alone, without the press it began with
// (whose tray menu would open over the window the double-click opens).
class TrayFallbackWindow : public QWidget
{
    Q_OBJECT
public:
    TrayFallbackWindow(QIcon icon, const QString &tip, const QString &help,
                       std::function<void(int)> report);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QIcon icon_;
    std::function<void(int)> report_;
    QTimer rightPress_;
};

} // namespace platform
