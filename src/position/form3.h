#pragma once

#include "position/position_geometry.h"

#include <QColor>
#include <QDialog>
#include <QSize>
#include <array>

class QCheckBox;
class QPushButton;
class QScrollBar;

namespace position {

class PositionPreview;

// What one showing of the dialog starts from.
struct PositionInput
{
    PositionValues values; // the assigned position as stored
    QSize screen; // the screen, pixels
    QSize footprint; // the picture last measured, pixels
    QColor background; // the desktop's colour
};

// Form3 "Kaleidon - 表示位置の指定": the screen in miniature with the picture's
// footprint, moved by two scroll bars, by dragging or by five presets, with a box per
// edge choosing the anchor of each axis. OK gives the new position (answer()); Cancel,
// Escape and the close box give nothing back.
class Form3 : public QDialog
{
public:
    explicit Form3(QWidget *parent);

    // Sets every control up for a showing (the dialog's Activate).
    void setUp(const PositionInput &input);
    // The position the controls show, by the anchors their boxes choose; what OK stores.
    PositionValues answer() const;
    // Places the footprint and the anchor marks from the scroll bars and the boxes.
    void DrawPreview();

    PositionPreview &preview() const { return *picture1_; }
    QScrollBar &hScroll() const { return *hScroll1_; }
    QScrollBar &vScroll() const { return *vScroll1_; }

private:
    void buildControls();
    void placeAroundPreview();
    void Check1_Click(int index);
    void Command1_Click(int index);
    void dropped(bool onFootprint, QPointF at, QPointF grab);
    Axis axisX() const;
    Axis axisY() const;
    QRect footprintRect() const;

    PositionPreview *picture1_ = nullptr;
    QScrollBar *hScroll1_ = nullptr;
    QScrollBar *vScroll1_ = nullptr;
    // Left, top, right, bottom.
    std::array<QCheckBox *, 4> check1_{};
    std::array<QPushButton *, kPresetCount> command1_{};
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;

    PositionValues dialog_; // as received: DialogModeX, DialogPosX, DialogModeY, DialogPosY
    QSize screen_;
    QSize footprint_;
    // False while the dialog sets its own controls: the bars do not redraw and the boxes
    // do not clear each other, so one action redraws once.
    bool Ready = false;
};

} // namespace position
