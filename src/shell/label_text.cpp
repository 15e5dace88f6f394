#include "shell/label_text.h"

#include <QLabel>

namespace shell {

void setLabelText(QLabel &label, const QString &text)
{
    label.setText(text);
    // Qt sends the change event when the description differs.
    label.setAccessibleDescription(text);
}

} // namespace shell
