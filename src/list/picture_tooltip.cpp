#include "list/picture_tooltip.h"

#include "platform/thumbnail_provider.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QHelpEvent>
#include <QToolTip>

namespace list {

QString pictureTooltipText(const QImage &image, const QString &text)
{
    if (image.isNull())
        return text;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("<p align=\"center\"><img src=\"data:image/png;base64,")
            + QString::fromLatin1(png.toBase64()) + QStringLiteral("\"></p>")
            + QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped()
            + QStringLiteral("</p>");
}

PictureTooltip::PictureTooltip(platform::ThumbnailProvider &provider, QObject *parent)
    : QObject(parent), provider_(provider)
{
    connect(&provider_, &platform::ThumbnailProvider::ready, this, &PictureTooltip::ready);
}

void PictureTooltip::watch(QAbstractItemView *view, Describe describe)
{
    watched_.insert(view->viewport(), {view, std::move(describe)});
    view->viewport()->installEventFilter(this);
}

bool PictureTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto found = watched_.constFind(watched);
        if (found != watched_.constEnd())
            return show(found->first, *static_cast<QHelpEvent *>(event), found->second);
    }
    return QObject::eventFilter(watched, event);
}

bool PictureTooltip::show(QAbstractItemView *view, const QHelpEvent &event,
                          const Describe &describe)
{
    const QModelIndex index = view->indexAt(event.pos());
    if (!index.isValid()) {
        QToolTip::hideText();
        shown_ = {};
        return true;
    }
    shown_ = {view, index, describe(index), event.globalPos(), view->visualRect(index), {}};
    const platform::ThumbnailProvider::Known known = provider_.thumbnail(shown_.subject.path);
    showTip(known.image);
    return true;
}

void PictureTooltip::showTip(const QImage &image)
{
    shown_.tip = pictureTooltipText(image, shown_.subject.text);
    QToolTip::showText(shown_.globalPos, shown_.tip, shown_.view->viewport(), shown_.rect);
}

void PictureTooltip::ready(const QString &path, const QImage &image)
{
    // Only onto the tooltip still up for that row.
    if (!shown_.view || !shown_.index.isValid() || shown_.subject.path != path
        || !QToolTip::isVisible() || QToolTip::text() != shown_.tip)
        return;
    showTip(image);
}

} // namespace list
