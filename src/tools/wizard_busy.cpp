#include "tools/wizard_busy.h"

#include "shell/label_text.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr int kSteps = 20;

} // namespace

WizardBusy::WizardBusy(QWidget &form, QLabel &label5, QFrame &image2, QFrame &shape2)
    : form_(form), label5_(label5), image2_(image2), shape2_(shape2)
{ }

void WizardBusy::reset()
{
    total_ = 1;
    value_ = 0;
}

void WizardBusy::BeginBusy(const QString &text, int32_t total)
{
    pointers_.append(form_.cursor().shape());
    form_.setCursor(Qt::WaitCursor);
    value_ = 0;
    total_ = total;
    ProgressBarVisible(-1);
    shell::setLabelText(label5_, text);
    QCoreApplication::processEvents();
}

void WizardBusy::EndBusy()
{
    ProgressBarVisible(0);
    form_.setCursor(pointers_.isEmpty() ? Qt::ArrowCursor : pointers_.takeLast());
}

void WizardBusy::ProgressBarValueChange(int32_t value)
{
    const double total = std::max<int32_t>(total_, 1);
    const int step
            = std::clamp(static_cast<int>(std::nearbyint(value / total * kSteps)), 0, kSteps);
    if (step == step_)
        return;
    step_ = step;
    value_ = value;
    shape2_.resize(image2_.width() * step / kSteps, image2_.height());
}

bool WizardBusy::ProgressBarVisible(int visible)
{
    if (total_ <= 0)
        total_ = 1;
    value_ = std::min(value_, total_);
    if (visible == -1) {
        image2_.setVisible(true);
        shape2_.setGeometry(0, 0, static_cast<int>(image2_.width() * int64_t{value_} / total_),
                            image2_.height());
        shape2_.setVisible(true);
        step_ = -1;
    } else if (visible == 0) {
        shape2_.setVisible(false);
        image2_.setVisible(false);
    }
    return shape2_.isVisibleTo(&image2_) && !image2_.isHidden();
}

} // namespace tools
