#include "shell/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace shell {

QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPointSize(8);
    return font;
}

QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

int captionWidth(const QAbstractButton &button)
{
    return button.fontMetrics().horizontalAdvance(shownCaption(button.text()));
}

int captionRoom(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QStyle *style = button.style();
    if (qobject_cast<const QRadioButton *>(&button))
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button).width() - 1;
    if (qobject_cast<const QCheckBox *>(&button))
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width() - 1;
    // A push button's text keeps clear of its frame by the button margin.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width()
            - 2 * frame - margin;
}

bool captionWhole(const QAbstractButton &button)
{
    return captionWidth(button) <= captionRoom(button);
}

} // namespace shell
