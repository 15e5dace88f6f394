#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;

namespace shell {

// The main window's font: the Japanese proportional UI font at 8 points, the size at
// which the window's first-start size (9345 x 6855 twips) shows every caption whole.
// The Windows name comes first; fontconfig does not alias it, so the IPA font follows.
QFont windowFont();

// A caption as shown: "&&" is a literal "&", a single "&" marks the mnemonic.
QString shownCaption(const QString &caption);

// Width, in pixels, of a button's caption as it is drawn in the button's font.
int captionWidth(const QAbstractButton &button);
// Width, in pixels, the button's style leaves for its caption (push buttons lose
// their frame and margins, option buttons and check boxes their indicator).
int captionRoom(const QAbstractButton &button);
// Whether the whole caption is shown.
bool captionWhole(const QAbstractButton &button);

} // namespace shell
