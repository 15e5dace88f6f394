#include "support/shown_controls.h"

#include "shell/caption_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>

namespace testing_support {

namespace {

// The program's own controls: named, and not Qt's inner parts.
bool isControl(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

QList<ShownControl> shownControls(const QMainWindow &window)
{
    QList<ShownControl> shown;
    const QWidget *client = window.centralWidget();
    for (const QWidget *w : client->findChildren<QWidget *>()) {
        if (!isControl(w) || !w->isVisibleTo(client))
            continue;
        const QString name = w->objectName();
        if (name == QLatin1String("Frame1") || name == QLatin1String("Picture1"))
            continue;
        QRect rect(w->mapTo(client, QPoint(0, 0)), w->size());
        if (const auto *label = qobject_cast<const QLabel *>(w); label && label->wordWrap())
            rect.setHeight(std::min(rect.height(), label->heightForWidth(rect.width())));
        shown.append({name, rect});
    }
    return shown;
}

QStringList cutCaptions(const QMainWindow &window)
{
    QStringList cut;
    const QWidget *client = window.centralWidget();
    for (const QAbstractButton *b : client->findChildren<QAbstractButton *>())
        if (isControl(b) && b->isVisibleTo(client) && !b->text().isEmpty()
            && !shell::captionWhole(*b))
            cut.append(QStringLiteral("%1 \"%2\" (%3 of %4 px)")
                               .arg(b->objectName(), b->text())
                               .arg(shell::captionWidth(*b))
                               .arg(shell::captionRoom(*b)));
    return cut;
}

} // namespace testing_support
