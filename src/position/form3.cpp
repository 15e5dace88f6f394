#include "position/form3.h"

#include "platform/screen_metrics.h"
#include "position/position_preview.h"
#include "shell/named_control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

namespace position {

namespace {

// The preview's frame, the box it may fill (twips). The bars hug the preview inside it.
constexpr int kFrameLeft = 1440;
constexpr int kFrameTop = 420;
constexpr int kFrameWidth = 3255;
constexpr int kFrameHeight = 2535;
constexpr int kBarTwips = 255;
constexpr int kLargeChange = 20;

// Check1(0) .. Check1(3): left, top, right, bottom.
constexpr int kLeft = 0;
constexpr int kTop = 1;
constexpr int kRight = 2;
constexpr int kBottom = 3;

QRect twips(int x, int y, int width, int height)
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    return QRect(m.toPixelsX(x), m.toPixelsY(y), m.toPixelsX(width), m.toPixelsY(height));
}

using shell::named;

// A check box whose caption may be shown on two lines (the boxes beside the preview are
// narrow); its name is the caption itself.
QCheckBox *anchorBox(QWidget *parent, int index, const QString &caption, bool twoLines)
{
    QString shown = caption;
    if (twoLines)
        shown.insert(4, QLatin1Char('\n'));
    auto *box = new QCheckBox(shown, parent);
    return named(box, QStringLiteral("Check1(%1)").arg(index), caption);
}

} // namespace

Form3::Form3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Kaleidon - 表示位置の指定"));
    setAccessibleName(windowTitle());
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    setFixedSize(twips(0, 0, 8160, 3735).size());
}

void Form3::buildControls()
{
    check1_[kLeft] = anchorBox(this, kLeft, QStringLiteral("左をこの位置に固定"), true);
    check1_[kTop] = anchorBox(this, kTop, QStringLiteral("上をこの位置に固定"), false);
    check1_[kRight] = anchorBox(this, kRight, QStringLiteral("右をこの位置に固定"), true);
    check1_[kBottom] = anchorBox(this, kBottom, QStringLiteral("下をこの位置に固定"), false);
    check1_[kLeft]->setGeometry(twips(60, 1380, 1320, 600));
    check1_[kTop]->setGeometry(twips(kFrameLeft, 60, kFrameWidth, 315));
    check1_[kRight]->setGeometry(twips(4995, 1380, 1320, 600));
    check1_[kBottom]->setGeometry(twips(kFrameLeft, 3300, kFrameWidth, 315));
    for (int i = 0; i < 4; ++i)
        connect(check1_[static_cast<size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { Check1_Click(i); });

    picture1_ = new PositionPreview(this, this);
    picture1_->setDropHandler([this](const PositionPreview::Drop &drop) {
        dropped(drop.onFootprint, drop.at, drop.grab);
    });
    hScroll1_ = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"),
                      QStringLiteral("左右の位置"));
    vScroll1_ = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"),
                      QStringLiteral("上下の位置"));
    for (QScrollBar *bar : {hScroll1_, vScroll1_}) {
        bar->setPageStep(kLargeChange);
        bar->setSingleStep(1);
        bar->setFocusPolicy(Qt::StrongFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (Ready)
                DrawPreview();
        });
    }

    // The presets as they lie on the screen: the corners around the centre.
    const QString captions[kPresetCount]
            = {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"),
               QStringLiteral("右下"), QStringLiteral("中央")};
    const QPoint places[kPresetCount]
            = {{6420, 420}, {6420, 1380}, {7260, 420}, {7260, 1380}, {6840, 900}};
    for (int i = 0; i < kPresetCount; ++i) {
        const auto at = static_cast<size_t>(i);
        command1_[at] = named(new QPushButton(captions[at], this),
                              QStringLiteral("Command1(%1)").arg(i), captions[at]);
        command1_[at]->setGeometry(twips(places[at].x(), places[at].y(), 780, 375));
        command1_[at]->setAutoDefault(false);
        connect(command1_[at], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    command2_ = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command2"),
                      QStringLiteral("OK"));
    command2_->setGeometry(twips(6420, 2580, 1620, 375));
    command2_->setDefault(true);
    connect(command2_, &QPushButton::clicked, this, &QDialog::accept);
    command3_ = named(new QPushButton(QStringLiteral("キャンセル"), this),
                      QStringLiteral("Command3"), QStringLiteral("キャンセル"));
    command3_->setGeometry(twips(6420, 3060, 1620, 375));
    command3_->setAutoDefault(false);
    connect(command3_, &QPushButton::clicked, this, &QDialog::reject);
}

void Form3::placeAroundPreview()
{
    const QRect frame = twips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    const PreviewFit fit = fitPreview(frame.size(), screen_);
    picture1_->setScale(fit.scale);
    const QRect shown = fit.rect.translated(frame.topLeft());
    picture1_->setGeometry(shown);
    const QRect bar = twips(0, 0, kBarTwips, kBarTwips);
    hScroll1_->setGeometry(shown.left(), shown.bottom() + 1, shown.width(), bar.height());
    vScroll1_->setGeometry(shown.right() + 1, shown.top(), bar.width(), shown.height());
}

Axis Form3::axisX() const
{
    return {screen_.width(), footprint_.width()};
}

Axis Form3::axisY() const
{
    return {screen_.height(), footprint_.height()};
}

QRect Form3::footprintRect() const
{
    return QRect(hScroll1_->value(), vScroll1_->value(), footprint_.width(), footprint_.height());
}

void Form3::setUp(const PositionInput &input)
{
    Ready = false;
    screen_ = input.screen.expandedTo(QSize(1, 1));
    footprint_ = input.footprint.expandedTo(QSize(1, 1));
    dialog_ = input.values;
    picture1_->setBackground(input.background);
    placeAroundPreview();

    const AxisRange h = scrollRange(axisX());
    const AxisRange v = scrollRange(axisY());
    hScroll1_->setRange(h.minimum, h.maximum);
    vScroll1_->setRange(v.minimum, v.maximum);

    const Anchor x = anchorOfMode(dialog_.modeX);
    hScroll1_->setValue(scrollValue(x, dialog_.posX, axisX()));
    check1_[kLeft]->setChecked(x == Anchor::Near);
    check1_[kRight]->setChecked(x == Anchor::Far);
    const Anchor y = anchorOfMode(dialog_.modeY);
    vScroll1_->setValue(scrollValue(y, dialog_.posY, axisY()));
    check1_[kTop]->setChecked(y == Anchor::Near);
    check1_[kBottom]->setChecked(y == Anchor::Far);

    DrawPreview();
    Ready = true;
}

void Form3::DrawPreview()
{
    picture1_->draw(footprintRect(),
                    anchorOfBoxes(check1_[kLeft]->isChecked(), check1_[kRight]->isChecked()),
                    anchorOfBoxes(check1_[kTop]->isChecked(), check1_[kBottom]->isChecked()));
}

PositionValues Form3::answer() const
{
    const Anchor x = anchorOfBoxes(check1_[kLeft]->isChecked(), check1_[kRight]->isChecked());
    const Anchor y = anchorOfBoxes(check1_[kTop]->isChecked(), check1_[kBottom]->isChecked());
    return {static_cast<int16_t>(x),
            storedPosition(x, hScroll1_->value(), axisX(), anchorOfMode(dialog_.modeX),
                           dialog_.posX),
            static_cast<int16_t>(y),
            storedPosition(y, vScroll1_->value(), axisY(), anchorOfMode(dialog_.modeY),
                           dialog_.posY)};
}

void Form3::Check1_Click(int index)
{
    if (!Ready)
        return;
    Ready = false;
    // The opposite edge of the same axis is cleared, whatever this box's new state.
    check1_[static_cast<size_t>((index + 2) % 4)]->setChecked(false);
    DrawPreview();
    Ready = true;
}

void Form3::Command1_Click(int index)
{
    Ready = false;
    const PresetAnchors anchors = presetAnchors(static_cast<Preset>(index));
    check1_[kLeft]->setChecked(anchors.x == Anchor::Near);
    check1_[kRight]->setChecked(anchors.x == Anchor::Far);
    check1_[kTop]->setChecked(anchors.y == Anchor::Near);
    check1_[kBottom]->setChecked(anchors.y == Anchor::Far);
    hScroll1_->setValue(presetValue(anchors.x, axisX()));
    vScroll1_->setValue(presetValue(anchors.y, axisY()));
    DrawPreview();
    Ready = true;
}

void Form3::dropped(bool onFootprint, QPointF at, QPointF grab)
{
    const double scale = picture1_->scale();
    const AxisRange h = scrollRange(axisX());
    const AxisRange v = scrollRange(axisY());
    const std::optional<int32_t> x = onFootprint
            ? droppedOnFootprint(at.x(), grab.x(), scale, hScroll1_->value(), h)
            : droppedOnPreview(at.x(), grab.x(), scale, h);
    const std::optional<int32_t> y = onFootprint
            ? droppedOnFootprint(at.y(), grab.y(), scale, vScroll1_->value(), v)
            : droppedOnPreview(at.y(), grab.y(), scale, v);
    // Both bars set, then one redraw.
    Ready = false;
    if (x)
        hScroll1_->setValue(*x);
    if (y)
        vScroll1_->setValue(*y);
    DrawPreview();
    Ready = true;
}

} // namespace position
