#include "support/painted_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace testing_support {

namespace {

// A paint engine that keeps the texts and draws nothing.
class TextRecorder : public QPaintEngine
{
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        texts.append({transform_.map(p), item.text()});
    }
    Type type() const override { return User; }

    QList<PaintedText> texts;

private:
    QTransform transform_;
};

// A device of the widget's size whose painter records.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size) : size_(size) { }

    QPaintEngine *paintEngine() const override { return &recorder_; }
    const QList<PaintedText> &texts() const { return recorder_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    mutable TextRecorder recorder_;
};

} // namespace

QList<PaintedText> paintedTexts(QWidget &widget)
{
    RecordingDevice device(widget.size());
    widget.render(&device);
    return device.texts();
}

QString paintedLine(QWidget &widget, const QRect &area)
{
    QList<PaintedText> line;
    for (const PaintedText &piece : paintedTexts(widget))
        if (area.contains(piece.at.toPoint()))
            line.append(piece);
    std::stable_sort(line.begin(), line.end(), [](const PaintedText &a, const PaintedText &b) {
        return a.at.x() < b.at.x();
    });
    QString text;
    for (const PaintedText &piece : line)
        text += piece.text;
    return text;
}

} // namespace testing_support
