#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace shell {

// A window's KeyPreview: every key pressed in the window is shown to a handler before
// the focused control gets it. The control still gets the key.
class KeyPreview : public QObject
{
public:
    using Handler = std::function<void(int key)>;

    KeyPreview(QWidget &window, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    Handler handler_;
};

} // namespace shell
