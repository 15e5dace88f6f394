#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

class QWidget;

namespace testing_support {

// One piece of text a widget drew, where its baseline starts (widget coordinates).
struct PaintedText
{
    QPointF at;
    QString text;
};

// The texts a widget's paint event draws, in drawing order: what the user reads, without
// comparing pixels. Styles draw a line in pieces (one a script or a font run).
QList<PaintedText> paintedTexts(QWidget &widget);

// The pieces drawn with their baseline inside area, joined from left to right.
QString paintedLine(QWidget &widget, const QRect &area);

} // namespace testing_support
