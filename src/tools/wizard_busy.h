#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <Qt>
#include <cstdint>

class QFrame;
class QLabel;
class QWidget;

namespace tools {

// The wizard's own busy indicator, as the main window's works on its own controls:
// hourglass pointer, a message in Label5 and a 20-step bar (frame Image2, blue bar
// Shape2). The bar's visibility is the wizard's busy flag.
class WizardBusy
{
public:
    WizardBusy(QWidget &form, QLabel &label5, QFrame &image2, QFrame &shape2);

    // Takes the bar's rectangle from Image2 (the start procedure).
    void reset();
    void BeginBusy(const QString &text, int32_t total);
    void EndBusy();
    // Moves the bar to value / total in twentieths; redraws only on a new step.
    void ProgressBarValueChange(int32_t value);
    // -1 shows the bar, 0 hides it, anything else only asks; true when it is shown.
    bool ProgressBarVisible(int visible);

private:
    QWidget &form_;
    QLabel &label5_;
    QFrame &image2_;
    QFrame &shape2_;
    QList<Qt::CursorShape> pointers_;
    int32_t total_ = 1;
    int32_t value_ = 0;
    int step_ = 0;
};

} // namespace tools
