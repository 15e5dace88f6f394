#include "core/main_state.h"
#include "platform/screen_metrics.h"
#include "shell/busy_indicator.h"
#include "support/test_environment.h"

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <memory>

namespace {

// Just the controls the busy indicator touches, placed as the main window has them.
class BusyIndicatorTest : public testing_support::KaleidonTest
{
protected:
    void SetUp() override
    {
        KaleidonTest::SetUp();
        form_ = std::make_unique<QMainWindow>();
        auto *central = new QWidget(form_.get());
        form_->setCentralWidget(central);
        controls_.Form1 = form_.get();
        controls_.Label2 = new QLabel(central);
        controls_.Image2 = new QFrame(central);
        controls_.Shape2 = new QWidget(central);
        controls_.Image2->hide();
        controls_.Shape2->hide();
        state_.ProgressTotal = 1;
        state_.ProgressLeft = 5880;
        state_.ProgressTop = 6360;
        state_.ProgressWidth = 2175;
        state_.ProgressHeight = 255;
        state_.StatusHelpOn = true;
        busy_ = std::make_unique<shell::BusyIndicator>(state_, controls_);
    }

    int px(double twips) const { return metrics_.toPixelsX(twips); }
    int barWidth() const { return controls_.Shape2->width(); }
    bool barShown() const
    {
        return controls_.Shape2->isVisibleTo(controls_.Shape2->parentWidget());
    }
    bool frameShown() const
    {
        return controls_.Image2->isVisibleTo(controls_.Image2->parentWidget());
    }

    platform::ScreenMetrics metrics_ = platform::ScreenMetrics::primary();
    std::unique_ptr<QMainWindow> form_;
    shell::BusyIndicator::Controls controls_;
    core::MainState state_;
    std::unique_ptr<shell::BusyIndicator> busy_;
};

TEST_F(BusyIndicatorTest, BeginBusyShowsPointerMessageAndEmptyBar)
{
    busy_->BeginBusy("ﾌｧｲﾙから読み込んでいます...", 100);

    EXPECT_EQ(form_->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(controls_.Label2->text(), QString("ﾌｧｲﾙから読み込んでいます..."));
    EXPECT_TRUE(state_.Busy);
    EXPECT_FALSE(state_.StatusHelpOn);
    EXPECT_EQ(state_.PointerDepth, 1);
    EXPECT_EQ(state_.ProgressValue, 0);
    EXPECT_EQ(state_.ProgressTotal, 100);
    EXPECT_EQ(state_.ProgressStep, -1);
    EXPECT_TRUE(frameShown());
    EXPECT_TRUE(barShown());
    EXPECT_EQ(controls_.Image2->geometry(),
              QRect(px(5880), metrics_.toPixelsY(6360), px(2175), metrics_.toPixelsY(255)));
    EXPECT_EQ(controls_.Shape2->pos(), controls_.Image2->pos());
    EXPECT_EQ(controls_.Shape2->height(), controls_.Image2->height());
    EXPECT_EQ(barWidth(), 0);
}

TEST_F(BusyIndicatorTest, NestedPeriodsRestorePointersInTurnButFlagsAtOnce)
{
    form_->setCursor(Qt::PointingHandCursor);
    busy_->BeginBusy("outer", 10);
    busy_->BeginBusy("inner", 10);
    EXPECT_EQ(state_.PointerDepth, 2);

    busy_->EndBusy();
    EXPECT_EQ(form_->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(state_.PointerDepth, 1);
    EXPECT_FALSE(state_.Busy);
    EXPECT_TRUE(state_.StatusHelpOn);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(frameShown());
    EXPECT_FALSE(busy_->ProgressBarVisible(99));

    busy_->EndBusy();
    EXPECT_EQ(form_->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(state_.PointerDepth, 0);
    EXPECT_TRUE(state_.PointerStack.isEmpty());
}

TEST_F(BusyIndicatorTest, WindowWithoutItsOwnPointerGetsTheDefaultBack)
{
    busy_->BeginBusy("", 1);
    busy_->EndBusy();
    EXPECT_EQ(form_->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BusyIndicatorTest, UnpairedEndBusyRestoresTheArrowAndKeepsDepthZero)
{
    form_->setCursor(Qt::WaitCursor);
    busy_->EndBusy();
    EXPECT_EQ(form_->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(state_.PointerDepth, 0);
    EXPECT_TRUE(state_.PointerStack.isEmpty());
    EXPECT_FALSE(state_.Busy);
}

TEST_F(BusyIndicatorTest, ZeroTotalCountsAsOne)
{
    busy_->BeginBusy("", 0);
    EXPECT_EQ(state_.ProgressTotal, 1);
    busy_->ProgressBarValueChange(1);
    EXPECT_EQ(state_.ProgressStep, 20);
    EXPECT_EQ(barWidth(), px(2175));
}

TEST_F(BusyIndicatorTest, BarMovesInTwentiethsRoundedHalfToEven)
{
    struct Case
    {
        int32_t total;
        int32_t value;
        int16_t step;
    };
    // clang-format off
    const Case cases[] = {
        {100, 0, 0}, {100, 50, 10}, {100, 100, 20}, {100, 51, 10}, {100, 53, 11},
        {40, 1, 0},   // 0.5 -> 0
        {40, 3, 2},   // 1.5 -> 2
        {40, 5, 2},   // 2.5 -> 2
        {40, 7, 4},   // 3.5 -> 4
        {100000, 50000, 10}, // totals past 16 bits
        {100, 250, 20},  // past the total stays inside the frame
        {100, -30, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        busy_->BeginBusy("", c.total);
        busy_->ProgressBarValueChange(c.value);
        EXPECT_EQ(state_.ProgressStep, c.step) << c.total << " " << c.value;
        EXPECT_EQ(barWidth(), px(c.step / 20.0 * 2175)) << c.total << " " << c.value;
        busy_->EndBusy();
    }
}

TEST_F(BusyIndicatorTest, SameStepIsNotRedrawn)
{
    busy_->BeginBusy("", 100);
    busy_->ProgressBarValueChange(50);
    ASSERT_EQ(barWidth(), px(2175 / 2.0));
    // Mark the bar: a redraw would overwrite the mark.
    controls_.Shape2->resize(3, controls_.Shape2->height());
    busy_->ProgressBarValueChange(49);
    busy_->ProgressBarValueChange(52);
    EXPECT_EQ(barWidth(), 3);
    busy_->ProgressBarValueChange(100);
    EXPECT_EQ(barWidth(), px(2175));
}

TEST_F(BusyIndicatorTest, TotalChangedAfterBeginScalesLaterValues)
{
    busy_->BeginBusy("", 100);
    state_.ProgressTotal = 10;
    busy_->ProgressBarValueChange(5);
    EXPECT_EQ(state_.ProgressStep, 10);
    state_.ProgressTotal = 0;
    busy_->ProgressBarValueChange(5);
    EXPECT_EQ(state_.ProgressStep, 20);
}

TEST_F(BusyIndicatorTest, AskingVisibilityReportsAndChangesNothing)
{
    EXPECT_FALSE(busy_->ProgressBarVisible(99));
    EXPECT_FALSE(barShown());

    busy_->BeginBusy("", 100);
    busy_->ProgressBarValueChange(50);
    const QRect bar = controls_.Shape2->geometry();
    const QRect frame = controls_.Image2->geometry();
    EXPECT_TRUE(busy_->ProgressBarVisible(99));
    EXPECT_EQ(controls_.Shape2->geometry(), bar);
    EXPECT_EQ(controls_.Image2->geometry(), frame);
    EXPECT_EQ(state_.ProgressStep, 10);
    EXPECT_TRUE(barShown());
    EXPECT_TRUE(frameShown());

    busy_->EndBusy();
    EXPECT_FALSE(busy_->ProgressBarVisible(99));
}

TEST_F(BusyIndicatorTest, ShowingAgainRestartsAtStepZero)
{
    busy_->BeginBusy("", 100);
    busy_->ProgressBarValueChange(100);
    EXPECT_TRUE(busy_->ProgressBarVisible(-1));
    EXPECT_EQ(barWidth(), 0);
    EXPECT_EQ(state_.ProgressStep, -1);
    busy_->ProgressBarValueChange(0);
    EXPECT_EQ(state_.ProgressStep, 0);
}

TEST_F(BusyIndicatorTest, StatusLineKeepsTheMessageAfterEndBusy)
{
    busy_->BeginBusy("ソートしています...", 5);
    busy_->EndBusy();
    EXPECT_EQ(controls_.Label2->text(), QString("ソートしています..."));
}

TEST_F(BusyIndicatorTest, LayoutMoveIsFollowedWhenShownAgain)
{
    state_.ProgressLeft = 300;
    state_.ProgressTop = 450;
    busy_->BeginBusy("", 1);
    EXPECT_EQ(controls_.Image2->pos(), QPoint(px(300), metrics_.toPixelsY(450)));
    EXPECT_EQ(controls_.Shape2->pos(), controls_.Image2->pos());
}

} // namespace
