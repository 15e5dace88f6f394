#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class QAbstractItemView;
class QHelpEvent;

namespace platform {
class ThumbnailProvider;
}

namespace list {

// What a row's tooltip is about: the picture's path and the text it shows.
struct TooltipSubject
{
    QString path;
    QString text;
};

// The tooltip's rich text: the picture small above the text, shown as it is (no markup
// in it is read); the text alone when the image is null.
QString pictureTooltipText(const QImage &image, const QString &text);

// The rows of the watched views tell their picture when the mouse rests on them: the
// tooltip shows it small (from the thumbnail provider) above the row's text. No file is
// read for a hover: a picture not known yet shows the text at once, and the picture
// follows when the provider has it, if that tooltip is still up.
class PictureTooltip : public QObject
{
    Q_OBJECT
public:
    explicit PictureTooltip(platform::ThumbnailProvider &provider, QObject *parent = nullptr);

    using Describe = std::function<TooltipSubject(const QModelIndex &)>;
    void watch(QAbstractItemView *view, Describe describe);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Shown
    {
        QPointer<QAbstractItemView> view;
        QPersistentModelIndex index;
        TooltipSubject subject;
        QPoint globalPos;
        QRect rect;
        QString tip;
    };

    bool show(QAbstractItemView *view, const QHelpEvent &event, const Describe &describe);
    void showTip(const QImage &image);
    void ready(const QString &path, const QImage &image);

    platform::ThumbnailProvider &provider_;
    // Each watched view by its viewport, which gets the help events.
    QHash<const QObject *, std::pair<QAbstractItemView *, Describe>> watched_;
    Shown shown_;
};

} // namespace list
