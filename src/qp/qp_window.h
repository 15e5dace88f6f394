#pragma once

#include <QImage>
#include <QScrollArea>
#include <functional>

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
    // Called when the window comes on screen or out of its iconic state.
    void setRestoredHandler(std::function<void()> handler) { restored_ = std::move(handler); }
    // The window's rectangle as "left,top,right,bottom".
    QString rectangleText() const;
    // The rectangle a window not made yet will have.
    static QString unmadeRectangleText();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    PictureWidget *picture_; // owned by the scroll area
    std::function<void()> restored_;
};

} // namespace qp
