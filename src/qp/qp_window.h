#pragma once

#include <QImage>
#include <QScrollArea>

namespace qp {

// Paints the open picture at its own size; shares the picture's pixels, no copy.
class PictureWidget : public QWidget
{
public:
    explicit PictureWidget(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};

// The viewer's plain window: the picture at its size, scrolled when larger than the
// screen, the file name in the title.
class ViewerWindow : public QScrollArea
{
public:
    ViewerWindow();
    void showPicture(const QImage &picture, const QString &fileName);
    void clearPicture();
    // The window's rectangle as "left,top,right,bottom".
    QString rectangleText() const;

private:
    PictureWidget *picture_; // owned by the scroll area
};

} // namespace qp
