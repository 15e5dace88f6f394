// The window's layout: the controls placed for the client size, the resize handler,
// the screen clamp, and the opening size that shows every caption whole.
#include "changer/picture_commands.h"
#include "changer/scheduler.h"
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/file_list_box.h"
#include "list/file_pane.h"
#include "platform/screen_metrics.h"
#include "shell/caption_fit.h"
#include "shell/compact_mode.h"
#include "shell/keep_on_screen.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>
#include <cmath>

namespace window {

namespace {

// Twips at the bottom of the screen that the window leaves free.
constexpr int kTaskBarStrip = 500;
// The window as designed, twips.
constexpr int kDesignWidth = 8250;
constexpr int kDesignHeight = 6765;
// Twips of Line1's thickness.
constexpr int kLineThickness = 30;

// Edges are converted, not sizes, so controls that touch in twips touch in pixels.
QRect toPixels(const platform::ScreenMetrics &m, const QRect &twips)
{
    const int left = m.toPixelsX(twips.left());
    const int top = m.toPixelsY(twips.top());
    return QRect(left, top, m.toPixelsX(twips.left() + twips.width()) - left,
                 m.toPixelsY(twips.top() + twips.height()) - top);
}

// Every place of the layout with the control that stands there (Line1 apart).
template<typename Places, typename F>
void forEachPlace(Places &p, const Form1Controls &c, F f)
{
    f(p.Command9, c.Command9);
    f(p.Command4, c.Command4);
    f(p.Label1, c.Label1);
    f(p.Label2, c.Label2);
    f(p.Frame1, c.Frame1);
    f(p.Command6, c.Command6);
    f(p.Command7, c.Command7);
    f(p.Drive1, c.Drive1);
    f(p.Dir1, c.Dir1);
    f(p.File1, c.File1);
    f(p.Combo2, c.Combo2);
    f(p.Command10, c.Command10);
    f(p.Command3, c.Command3);
    f(p.Command1, c.Command1);
    f(p.Command2, c.Command2);
    f(p.Label4, c.Label4);
    f(p.Command8, c.Command8);
    f(p.Command5[0], c.Command5[0]);
    f(p.Command5[1], c.Command5[1]);
    f(p.List1, c.List1);
    for (size_t k = 0; k < p.Option1.size(); ++k)
        f(p.Option1[k], c.Option1[k]);
    for (size_t k = 0; k < p.Option3.size(); ++k)
        f(p.Option3[k], c.Option3[k]);
    f(p.Command11, c.Command11);
    f(p.Picture1, c.Picture1);
    f(p.Check1, c.Check1);
    f(p.Check2, c.Check2);
}

} // namespace

void Form1::applyPlaces()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    forEachPlace(places_, controls_,
                 [&m](const QRect &twips, QWidget *w) { w->setGeometry(toPixels(m, twips)); });
    const QLine &line = places_.Line1;
    controls_.Line1->setGeometry(toPixels(m,
                                          QRect(std::min(line.x1(), line.x2()), line.y1(),
                                                std::abs(line.x2() - line.x1()), kLineThickness)));
}

shell::LayoutInput Form1::layoutInput(int clientWidth, int clientHeight, bool filePane) const
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    shell::LayoutInput in;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    in.fileBoxVisible = filePane;
    in.progressWidth = state_.ProgressWidth;
    in.places = places_;
    const QFontMetrics metrics(font());
    in.textWidth = [metrics, m](const QString &text) -> std::optional<int> {
        return m.toTwipsX(metrics.horizontalAdvance(text));
    };
    return in;
}

void Form1::LayoutMainWindow()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    // The client area for the window's present size: below the menu bar, even before a
    // hidden window's layout has placed its parts.
    const int menuHeight = menuBar()->isHidden() ? 0 : menuBar()->heightForWidth(width());
    const QSize client(width(), height() - std::max(menuHeight, 0));
    const shell::LayoutResult r = shell::LayoutMainWindow(layoutInput(
            m.toTwipsX(client.width()), m.toTwipsY(client.height()), state_.FileBoxVisible));
    Form1Controls &c = controls_;
    // Hidden while its contents move.
    c.Frame1->hide();
    places_ = r.places;
    applyPlaces();
    c.Command4->setText(r.Command4Caption);
    c.Command7->setText(r.Command7Caption);
    c.Command11->setText(r.Command11Caption);
    state_.ProgressLeft = r.ProgressLeft;
    state_.ProgressTop = r.ProgressTop;
    filePane_->applyVisibility();
    c.Frame1->show();
}

void Form1::KeepOnScreen()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    // The whole window with its title bar stays on the screen.
    const QRect frame = frameGeometry();
    const QRect kept = shell::keepOnScreen(frame, QSize(m.widthPixels, m.heightPixels),
                                           m.toPixelsY(kTaskBarStrip));
    if (kept == frame)
        return;
    const QRect inner = geometry();
    setGeometry(QRect(inner.topLeft() + (kept.topLeft() - frame.topLeft()),
                      inner.size() - (frame.size() - kept.size())));
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The compact move itself is neither laid out nor clamped.
    if (compactMode_ && !compactMode_->isCompactMove(event->size()))
        Form_Resize();
}

void Form1::Form_Resize()
{
    if (state_.ShowingWindow == 0)
        return;
    if (state_.CompactMode == 1)
        compactMode_->showNormalMenus();
    if (windowState() & Qt::WindowMinimized) {
        pictureCommands_->RefreshRemoveMenu();
        // Hide from the event loop's next turn: hiding inside the state change confuses some
        // window managers.
        QTimer::singleShot(0, this, [this] {
            // Opened again in between (another start, --show): it stays open.
            if (!(windowState() & Qt::WindowMinimized))
                return;
            hide();
            controls_.Frame1->hide();
            scheduler_->ArmTimer();
            scheduler_->UpdateCountdown();
        });
        return;
    }
    LayoutMainWindow();
    if (!(windowState() & Qt::WindowMaximized)) {
        KeepOnScreen();
        const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
        state_.WinLeft = m.toTwipsX(geometry().left());
        state_.WinTop = m.toTwipsY(geometry().top());
        state_.WinWidth = m.toTwipsX(geometry().width());
        state_.WinHeight = m.toTwipsY(geometry().height());
    }
    scheduler_->ArmTimer();
    scheduler_->UpdateCountdown();
}

void Form1::placeAtDesign()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    Form1Controls &c = controls_;
    setFont(shell::windowFont());
    places_ = shell::designPlaces();
    applyPlaces();

    // The middle buttons share one width, widened when a caption needs more.
    int column = places_.Command1.width();
    for (QPushButton *b : {c.Command10, c.Command3, c.Command1, c.Command2}) {
        b->ensurePolished();
        const int needed = b->width() - shell::captionRoom(*b) + shell::captionWidth(*b);
        column = std::max(column, m.toTwipsX(needed) + 1);
    }
    for (QRect *r : {&places_.Command10, &places_.Command3, &places_.Command1, &places_.Command2})
        r->setWidth(column);
    applyPlaces();

    // The window opens at its design size, widened until the layout shows every caption
    // whole in the window's font.
    const int menuHeight = m.toTwipsY(menuBar()->sizeHint().height());
    const int clientHeight = kDesignHeight - menuHeight;
    int width = kDesignWidth;
    const int widest = std::max(m.widthTwips(), kDesignWidth);
    while (width < widest
           && !captionsFit(shell::LayoutMainWindow(layoutInput(width, clientHeight, true))))
        width += 15;
    // The captions stay as designed until the window is first laid out.
    resize(m.toPixelsX(width), m.toPixelsY(kDesignHeight));
}

bool Form1::captionsFit(const shell::LayoutResult &r) const
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const Form1Controls &c = controls_;
    auto fits = [&m](const QAbstractButton *b, const QRect &twips, const QString &caption) {
        if (caption.isEmpty())
            return true;
        // The style's margins and indicator do not change with the width.
        const int margins = b->width() - shell::captionRoom(*b);
        return b->fontMetrics().horizontalAdvance(shell::shownCaption(caption))
                <= m.toPixelsX(twips.width()) - margins;
    };
    bool ok = fits(c.Command4, r.places.Command4, r.Command4Caption)
            && fits(c.Command11, r.places.Command11, r.Command11Caption)
            && (!r.filePaneShown || fits(c.Command7, r.places.Command7, r.Command7Caption));
    for (size_t k = 0; k < c.Option3.size(); ++k)
        ok = ok && fits(c.Option3[k], r.places.Option3[k], c.Option3[k]->text());
    for (size_t k = 0; k < c.Option1.size(); ++k)
        ok = ok && fits(c.Option1[k], r.places.Option1[k], c.Option1[k]->text());
    return ok && fits(c.Check1, r.places.Check1, c.Check1->text())
            && fits(c.Check2, r.places.Check2, c.Check2->text());
}

} // namespace window
