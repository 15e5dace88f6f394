#pragma once

class QLabel;
class QString;

namespace shell {

// Writes the text of a label that tells something (the status line, the wizard's counts
// and search progress). Its accessible name stays what the label is ("ステータス"); the
// text becomes its accessible description, so screen readers hear it, and the change is
// told to them (QAccessible::DescriptionChanged).
void setLabelText(QLabel &label, const QString &text);

} // namespace shell
