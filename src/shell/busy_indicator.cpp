#include "shell/busy_indicator.h"

#include "core/main_state.h"
#include "platform/screen_metrics.h"
#include "shell/label_text.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <algorithm>
#include <cmath>

namespace shell {

namespace {

constexpr int kSteps = 20;

// The bar's own Visible property, whether or not the window is on screen yet.
bool isShown(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent ? widget->isVisibleTo(parent) : !widget->isHidden();
}

} // namespace

BusyIndicator::BusyIndicator(core::MainState &state, const Controls &controls)
    : state_(state), controls_(controls)
{ }

void BusyIndicator::BeginBusy(const QString &message, int32_t total)
{
    QWidget *window = controls_.Form1;
    state_.PointerStack.append(window ? window->cursor().shape() : Qt::ArrowCursor);
    state_.PointerDepth = static_cast<int16_t>(state_.PointerStack.size());
    if (window)
        window->setCursor(Qt::WaitCursor);

    state_.ProgressValue = 0;
    state_.ProgressTotal = total;
    ProgressBarVisible(-1);

    state_.Busy = true;
    state_.StatusHelpOn = false;
    if (controls_.Label2)
        setLabelText(*controls_.Label2, message);
    // Paint the pointer, the message and the bar before the work starts.
    QCoreApplication::processEvents();
}

void BusyIndicator::setProgressTotal(int32_t total)
{
    state_.ProgressTotal = total;
}

void BusyIndicator::EndBusy()
{
    ProgressBarVisible(0);
    state_.Busy = false;
    state_.StatusHelpOn = true;

    // An unpaired EndBusy falls back to the arrow.
    const int pointer
            = state_.PointerStack.isEmpty() ? Qt::ArrowCursor : state_.PointerStack.takeLast();
    state_.PointerDepth = static_cast<int16_t>(state_.PointerStack.size());
    if (controls_.Form1)
        controls_.Form1->setCursor(static_cast<Qt::CursorShape>(pointer));
}

void BusyIndicator::ProgressBarValueChange(int32_t value)
{
    // A caller may have set a total below 1 after BeginBusy; a value past either
    // end must not draw outside the frame.
    const double total = std::max<int32_t>(state_.ProgressTotal, 1);
    const int step
            = std::clamp(static_cast<int>(std::nearbyint(value / total * kSteps)), 0, kSteps);
    if (step == state_.ProgressStep)
        return;
    state_.ProgressStep = static_cast<int16_t>(step);
    setShapeWidth(static_cast<double>(step) / kSteps * state_.ProgressWidth);
}

bool BusyIndicator::ProgressBarVisible(int visible)
{
    if (state_.ProgressTotal <= 0)
        state_.ProgressTotal = 1;
    if (state_.ProgressValue > state_.ProgressTotal)
        state_.ProgressValue = state_.ProgressTotal;

    QWidget *frame = controls_.Image2;
    QWidget *bar = controls_.Shape2;
    if (visible == -1) {
        const platform::ScreenMetrics metrics = platform::ScreenMetrics::primary();
        const int left = metrics.toPixelsX(state_.ProgressLeft);
        const int top = metrics.toPixelsY(state_.ProgressTop);
        const int height = metrics.toPixelsY(state_.ProgressHeight);
        if (frame) {
            frame->setGeometry(left, top, metrics.toPixelsX(state_.ProgressWidth), height);
            frame->setVisible(true);
        }
        if (bar) {
            const double width = static_cast<double>(state_.ProgressValue) / state_.ProgressTotal
                    * state_.ProgressWidth;
            bar->setGeometry(left, top, metrics.toPixelsX(width), height);
            bar->setVisible(true);
            bar->raise();
        }
        state_.ProgressStep = -1;
    } else if (visible == 0) {
        if (bar)
            bar->setVisible(false);
        if (frame)
            frame->setVisible(false);
    }
    return bar && isShown(bar);
}

void BusyIndicator::setShapeWidth(double twips)
{
    QWidget *bar = controls_.Shape2;
    if (!bar)
        return;
    const int width = platform::ScreenMetrics::primary().toPixelsX(twips);
    bar->resize(width, bar->height());
}

} // namespace shell
